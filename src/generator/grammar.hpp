// The grammar list: the grammar file's lines, comments removed, in file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jacassine::generator {

class CompiledRules;

class Grammar {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  Grammar();
  ~Grammar();
  Grammar(const Grammar&) = delete;
  Grammar& operator=(const Grammar&) = delete;

  void Clear();

  // Replaces the list with the lines of `text`, read as the grammar file is read: a NUL byte ends
  // the text; text that is well-formed UTF-8 with a byte above 0x7F (a leading byte order mark
  // dropped) is converted to Windows-1252, "?" for what the code page lacks, and any other text is
  // Windows-1252 already; a line ends at CR, LF or CR LF, a final line break adds no line, and
  // comment lines are removed but for the last line.
  void Load(std::string text);

  // The text the lines point into: the file's bytes cut at a NUL and converted from UTF-8.
  std::string_view text() const noexcept { return text_; }
  std::size_t size() const noexcept { return lines_.size(); }
  bool empty() const noexcept { return lines_.empty(); }
  // Unchecked access, for i < size().
  std::string_view operator[](std::size_t i) const noexcept { return lines_[i]; }
  // Checked access: past the end raises "Index de liste hors limites (i)".
  std::string_view at(std::size_t i) const;
  // The 1-based number, in the file as read, of line i (comments removed from the list still
  // count), for i < size(): what an author's editor shows.
  std::size_t FileLine(std::size_t i) const noexcept { return file_lines_[i]; }

  // Index of the first line equal to `name` without regard to case, or npos.
  std::size_t FindLine(std::string_view name) const;

  // The expansion's cache of parsed rules; built lazily, dropped by every load.
  CompiledRules& compiled() const;

 private:
  void BuildIndex();

  std::string text_;  // the file's bytes; lines_ point into it
  std::vector<std::string_view> lines_;
  std::vector<std::uint32_t> file_lines_;  // FileLine() of each entry of lines_
  std::vector<std::uint32_t> index_;       // open-addressed table of line numbers + 1, 0 = empty
  mutable std::unique_ptr<CompiledRules> compiled_;
};

// The largest grammar file read: far above any grammar written by hand, and low enough that the
// saver loads it in a fraction of a second.
inline constexpr std::size_t kMaxGrammarFileBytes = 16u << 20;

// The bytes of the file at `path`: FileOpenError when it cannot be opened or read, when it is no
// regular file (a folder, a FIFO, a device) and when it holds more than kMaxGrammarFileBytes.
std::string ReadGrammarFile(const std::string& path);

// Fills `grammar` from the file at `path`. The list is cleared first; a file ReadGrammarFile
// refuses raises FileOpenError and leaves the list empty.
void LoadGrammar(Grammar& grammar, const std::string& path);

}  // namespace jacassine::generator
