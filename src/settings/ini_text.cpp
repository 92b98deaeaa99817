/*
 * Finds and sets one key in INI text held in memory. Both operations split the text into
 * classified lines, then Locate picks the section and the key by index, with lines.size() standing
 * for "missing". The lines hold offsets and views into the caller's text rather than copies, so
 * that text must stay alive and unchanged while they are used. An edit builds a new string from
 * untouched slices of the old text around the new line.
 */
#include "settings/ini_text.hpp"

#include <vector>

namespace jacassine::settings {
namespace {

// The profile functions also take Ctrl-Z, the old end-of-file mark, for a blank.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Only A to Z are folded, whatever the locale; bytes outside ASCII must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

enum class Kind { kOther, kBlank, kSection, kKey };

struct Line {
  std::size_t begin = 0;  // first byte
  std::size_t end = 0;    // one past the last byte before the line break
  std::size_t next = 0;   // first byte of the next line
  Kind kind = Kind::kOther;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed
};

// The order of the tests decides the kind: "[a=b]" is a section, but "[a=b", having no "]", falls
// through and is a key named "[a".
Line Classify(std::string_view text, std::size_t begin, std::size_t end, std::size_t next) {
  Line line;
  line.begin = begin;
  line.end = end;
  line.next = next;
  std::string_view content = Trim(text.substr(begin, end - begin));
  if (content.empty()) {
    line.kind = Kind::kBlank;
  } else if (content.front() == '[' && content.rfind(']') != std::string_view::npos) {
    line.kind = Kind::kSection;
    // The last "]" closes the name, so "[a]b] x" is the section "a]b".
    line.name = Trim(content.substr(1, content.rfind(']') - 1));
  } else if (content.front() != ';' && content.find('=') != std::string_view::npos) {
    // The first "=" splits the line: "k=a=b" has the value "a=b".
    std::size_t equals = content.find('=');
    line.kind = Kind::kKey;
    line.name = Trim(content.substr(0, equals));
    line.value = Trim(content.substr(equals + 1));
  }
  return line;
}

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find_first_of("\r\n", begin);
    std::size_t next;
    if (end == std::string_view::npos) {
      end = next = text.size();
    } else {
      // CR LF is skipped as one break: in "a\r\nb" the line ends at 1 and the next begins at 3.
      // Since `next` is always past `begin`, the loop advances.
      next = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    lines.push_back(Classify(text, begin, end, next));
    begin = next;
  }
  return lines;
}

struct Place {
  std::size_t section = 0;  // index of the section line, lines.size() when missing
  std::size_t key = 0;      // index of the key line, lines.size() when missing
  // Meaningful only when the section was found; a comment line counts as non-blank.
  std::size_t last = 0;     // index of the section's last non-blank line
};

Place Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Place place{lines.size(), lines.size(), 0};
  std::size_t i = 0;
  while (i < lines.size() && !(lines[i].kind == Kind::kSection && SameName(lines[i].name, section)))
    ++i;
  if (i == lines.size()) return place;
  // Starting `last` at the header lets a section without lines take its first key right below it.
  place.section = place.last = i;
  // The scan stops at the next section header, so a later section of the same name is not
  // searched.
  for (++i; i < lines.size() && lines[i].kind != Kind::kSection; ++i) {
    if (lines[i].kind != Kind::kBlank) place.last = i;
    if (place.key == lines.size() && lines[i].kind == Kind::kKey && SameName(lines[i].name, key))
      place.key = i;
  }
  return place;
}

// The length test keeps a lone quote from pairing with itself. Blanks inside the quotes survive,
// as the trimming was done before.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  std::vector<Line> lines = SplitLines(text);
  Place place = Locate(lines, Trim(section), Trim(key));
  if (place.key == lines.size()) return std::nullopt;
  std::string_view value = Unquote(lines[place.key].value);
  // Without a NUL, find gives npos and substr keeps the whole value.
  value = value.substr(0, value.find('\0'));
  return std::string(value.substr(0, kMaxValueLength));
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
  std::vector<Line> lines = SplitLines(text);
  Place place = Locate(lines, Trim(section), Trim(key));
  std::string result;
  if (place.key != lines.size()) {
    const Line& line = lines[place.key];
    result.append(text.substr(0, line.begin));
    // The file's own spelling of the key is kept, but not the blanks around it: "  Nom = x" set to
    // y becomes "Nom=y". The old line break follows, because the copy resumes at line.end.
    result.append(line.name).append("=").append(value);
    result.append(text.substr(line.end));
    return result;
  }
  std::string entry = std::string(key) + "=" + std::string(value) + "\r\n";
  if (place.section != lines.size()) {
    // Inserting after the last non-blank line leaves the blank lines that separate two sections
    // below the new key.
    const Line& last = lines[place.last];
    result.append(text.substr(0, last.next));
    if (last.next == last.end) result.append("\r\n");  // the file's last line had no line break
    result.append(entry);
    result.append(text.substr(last.next));
    return result;
  }
  result.append(text);
  // The header must start a line of its own, so an unfinished last line is ended first.
  if (!result.empty() && result.back() != '\n' && result.back() != '\r') result.append("\r\n");
  result.append("[").append(section).append("]\r\n").append(entry);
  return result;
}

}  // namespace jacassine::settings
