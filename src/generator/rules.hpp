// The grammar format, read in one place: which lines make a rule's alternatives and how an
// alternative splits into items. The expansion and the authors' tool both read rules through it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "generator/grammar.hpp"

namespace jacassine::generator {

// A name as lookups see it: trailing spaces removed.
std::string_view TrimTrailingSpaces(std::string_view name) noexcept;

// The list line of the rule a name finds (trailing spaces ignored, case too), or Grammar::npos.
std::size_t FindRule(const Grammar& grammar, std::string_view name);

// An alternative line begins with a space; its text is the rest of the line.
inline bool IsAlternativeLine(std::string_view line) noexcept {
  return !line.empty() && line[0] == ' ';
}

// Where the alternatives of the rule whose header is list line `header` lie: the lines after it
// that begin with a space, list lines [first, first + count).
struct RuleLines {
  std::size_t first = 0;
  std::size_t count = 0;  // the draw is over this count
  // The scan ran past the last line: drawing the rule raises ListIndexError(first + count).
  bool overruns = false;
  // No alternative line, and a line follows: the draw over 0 gives 0, so that line serves as the
  // one alternative, minus its first character.
  bool borrowed = false;
};
RuleLines FindRuleLines(const Grammar& grammar, std::size_t header) noexcept;

// The text of a line taken as an alternative: all but its first character.
inline std::string_view AlternativeText(std::string_view line) noexcept {
  return line.empty() ? line : line.substr(1);
}

// The literal text of an item: what lies between its first and second double quote, everything
// after a single quote, or the whole item when it holds none.
std::string_view UnquoteItem(std::string_view item) noexcept;

struct GrammarItem {
  std::string_view written;  // as written between the "+"
  bool reference = false;    // begins with "["
  // What the item stands for: a reference's name as looked up, or the literal's text.
  std::string_view text;
};

// Splits an alternative's text at every "+", inside quotes too, appending to `out`; the last item
// may be empty.
void SplitAlternative(std::string_view text, std::vector<GrammarItem>& out);

}  // namespace jacassine::generator
