#include "generator/grammar.hpp"

#include <cstdio>
#include <cstring>

#include "base/cp1252.hpp"
#include "base/errors.hpp"
#include "generator/expand.hpp"

namespace jacassine::generator {
namespace {

std::uint32_t FoldedHash(std::string_view s) noexcept {
  std::uint32_t h = 2166136261u;  // FNV-1a over the folded bytes
  for (char c : s) {
    h ^= base::cp1252::Fold(static_cast<unsigned char>(c));
    h *= 16777619u;
  }
  return h;
}

// Only lines that can be rule names go into the index: a name looked up always starts with "[",
// so it never equals an alternative, which starts with a space.
bool Indexed(std::string_view line) noexcept { return !line.empty() && line[0] != ' '; }

}  // namespace

Grammar::Grammar() = default;
Grammar::~Grammar() = default;

void Grammar::Clear() {
  compiled_.reset();
  lines_.clear();
  file_lines_.clear();
  index_.clear();
  text_.clear();
}

void Grammar::Load(std::string text) {
  Clear();
  text_ = std::move(text);
  if (auto nul = text_.find('\0'); nul != std::string::npos) text_.resize(nul);
  if (base::cp1252::IsUtf8Text(text_)) base::cp1252::Utf8ToCp1252InPlace(text_);

  std::string_view all = text_;
  std::size_t start = 0;
  while (start < all.size()) {
    // A plain scan: find_first_of would test every byte against the set with a call of its own.
    std::size_t end = start;
    while (end < all.size() && all[end] != '\n' && all[end] != '\r') ++end;
    if (end == all.size()) {
      lines_.push_back(all.substr(start));
      file_lines_.push_back(static_cast<std::uint32_t>(lines_.size()));
      break;
    }
    lines_.push_back(all.substr(start, end - start));
    file_lines_.push_back(static_cast<std::uint32_t>(lines_.size()));
    start = end + (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1);
  }

  // Comment lines go, but the last line is never examined, so a final comment stays as the end
  // mark of the last rule. One compacting pass keeps this linear.
  if (lines_.size() > 1) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
      if (lines_[i].empty() || lines_[i][0] != ';') {
        file_lines_[kept] = file_lines_[i];
        lines_[kept++] = lines_[i];
      }
    }
    file_lines_[kept] = file_lines_.back();
    lines_[kept++] = lines_.back();
    lines_.resize(kept);
    file_lines_.resize(kept);
  }
  BuildIndex();
}

void Grammar::BuildIndex() {
  std::size_t count = 0;
  for (auto line : lines_) count += Indexed(line);
  std::size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;
  index_.assign(capacity, 0);
  const std::size_t mask = capacity - 1;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!Indexed(lines_[i])) continue;
    for (std::size_t slot = FoldedHash(lines_[i]) & mask;; slot = (slot + 1) & mask) {
      if (index_[slot] == 0) {
        index_[slot] = static_cast<std::uint32_t>(i + 1);
        break;
      }
      // The first line with a name wins; later equal ones are never found.
      if (base::cp1252::EqualsIgnoreCase(lines_[index_[slot] - 1], lines_[i])) break;
    }
  }
}

std::string_view Grammar::at(std::size_t i) const {
  if (i >= lines_.size()) throw base::ListIndexError(i);
  return lines_[i];
}

std::size_t Grammar::FindLine(std::string_view name) const {
  if (!Indexed(name)) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (base::cp1252::EqualsIgnoreCase(lines_[i], name)) return i;
    }
    return npos;
  }
  if (index_.empty()) return npos;
  const std::size_t mask = index_.size() - 1;
  for (std::size_t slot = FoldedHash(name) & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
    std::size_t line = index_[slot] - 1;
    if (base::cp1252::EqualsIgnoreCase(lines_[line], name)) return line;
  }
  return npos;
}

CompiledRules& Grammar::compiled() const {
  if (!compiled_) compiled_ = std::make_unique<CompiledRules>(*this);
  return *compiled_;
}

std::string ReadGrammarFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw base::FileOpenError(path);
  std::string text;
  // The size is only a hint that saves copies as the text grows; reading goes on to the end.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    long long size = std::ftell(file);  // a folder gives nonsense, hence the bound
    if (size > 0 && size < (1LL << 36)) text.reserve(static_cast<std::size_t>(size));
    std::rewind(file);
  }
  char buffer[1 << 16];
  bool failed = false;
  for (;;) {
    std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    text.append(buffer, got);
    if (got < sizeof buffer) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  std::fclose(file);
  if (failed) throw base::FileOpenError(path);  // a folder, or a read error half-way
  return text;
}

void LoadGrammar(Grammar& grammar, const std::string& path) {
  grammar.Clear();
  grammar.Load(ReadGrammarFile(path));
}

}  // namespace jacassine::generator
