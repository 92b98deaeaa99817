#include "generator/grammar.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#ifdef _WIN32
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/cp1252.hpp"
#include "base/errors.hpp"
#include "generator/expand.hpp"

namespace jacassine::generator {
namespace {

// The index's hash: SipHash-2-4 over the folded bytes, keyed once per process from the system's
// entropy, so that no file can be written whose names all fall into one slot (a plain hash lets a
// crafted grammar make every insertion walk all the names before it).
struct HashKey {
  std::uint64_t k0;
  std::uint64_t k1;
};

const HashKey& ProcessKey() {
  static const HashKey key = [] {
    std::random_device entropy;
    auto word = [&entropy] { return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy(); };
    // The clock too, in case the entropy source is a fixed sequence.
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return HashKey{word() ^ now, word()};
  }();
  return key;
}

constexpr std::uint64_t Rotate(std::uint64_t x, int b) noexcept {
  return (x << b) | (x >> (64 - b));
}

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void Round() noexcept {
    v0 += v1;
    v1 = Rotate(v1, 13) ^ v0;
    v0 = Rotate(v0, 32);
    v2 += v3;
    v3 = Rotate(v3, 16) ^ v2;
    v0 += v3;
    v3 = Rotate(v3, 21) ^ v0;
    v2 += v1;
    v1 = Rotate(v1, 17) ^ v2;
    v2 = Rotate(v2, 32);
  }
  void Absorb(std::uint64_t m) noexcept {
    v3 ^= m;
    Round();
    Round();
    v0 ^= m;
  }
};

std::uint64_t FoldedHash(std::string_view s) noexcept {
  const HashKey& key = ProcessKey();
  SipState st{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull,
              key.k0 ^ 0x6c7967656e657261ull, key.k1 ^ 0x7465646279746573ull};
  std::uint64_t word = 0;
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    word |= static_cast<std::uint64_t>(base::cp1252::Fold(static_cast<unsigned char>(s[i])))
            << (8 * (i % 8));
    if (i % 8 == 7) {
      st.Absorb(word);
      word = 0;
    }
  }
  st.Absorb(word | (static_cast<std::uint64_t>(s.size() & 0xFF) << 56));
  st.v2 ^= 0xFF;
  for (int r = 0; r < 4; ++r) st.Round();
  return st.v0 ^ st.v1 ^ st.v2 ^ st.v3;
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
  // Only a regular file is read: a FIFO would block the open, a device would never end. The open
  // does not wait (O_NONBLOCK), and the type is asked of what was opened, so nothing can swap the
  // file between the two.
#ifdef _WIN32
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw base::FileOpenError(path);
  struct _stat64 status {};
  if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG ||
      status.st_size > static_cast<long long>(kMaxGrammarFileBytes)) {
    std::fclose(file);
    throw base::FileOpenError(path);
  }
  auto read_some = [file](char* into, std::size_t size) -> long long {
    std::size_t got = std::fread(into, 1, size, file);
    return got == 0 && std::ferror(file) ? -1 : static_cast<long long>(got);
  };
  auto close = [file] { std::fclose(file); };
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw base::FileOpenError(path);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size > static_cast<off_t>(kMaxGrammarFileBytes)) {
    ::close(fd);
    throw base::FileOpenError(path);
  }
  auto read_some = [fd](char* into, std::size_t size) -> long long {
    for (;;) {
      ssize_t got = ::read(fd, into, size);
      if (got >= 0 || errno != EINTR) return got;
    }
  };
  auto close = [fd] { ::close(fd); };
#endif
  // The size is only a hint: the file may grow while it is read, and the limit holds all the same.
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[1 << 16];
  for (;;) {
    long long got = read_some(buffer, sizeof buffer);
    if (got < 0 || text.size() + static_cast<std::size_t>(got) > kMaxGrammarFileBytes) {
      close();
      throw base::FileOpenError(path);
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close();
  return text;
}

void LoadGrammar(Grammar& grammar, const std::string& path) {
  grammar.Clear();
  grammar.Load(ReadGrammarFile(path));
}

}  // namespace jacassine::generator
