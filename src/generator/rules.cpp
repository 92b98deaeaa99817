/*
 * Finds a rule by name, delimits its alternatives and cuts one alternative into items. The views
 * handed back point into the caller's text, so they last only as long as it does.
 */
#include "generator/rules.hpp"

namespace jacassine::generator {

std::string_view TrimTrailingSpaces(std::string_view name) noexcept {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

std::size_t FindRule(const Grammar& grammar, std::string_view name) {
  return grammar.FindLine(TrimTrailingSpaces(name));
}

RuleLines FindRuleLines(const Grammar& grammar, std::size_t header) noexcept {
  RuleLines rule;
  rule.first = header + 1;
  std::size_t line = rule.first;
  while (line < grammar.size() && IsAlternativeLine(grammar[line])) ++line;
  rule.count = line - rule.first;
  rule.overruns = line >= grammar.size();
  // The two flags exclude each other: a header on the last line overruns, even with a count of 0.
  rule.borrowed = rule.count == 0 && !rule.overruns;
  return rule;
}

std::string_view UnquoteItem(std::string_view item) noexcept {
  std::size_t open = item.find('"');
  if (open == std::string_view::npos) return item;
  item.remove_prefix(open + 1);
  if (std::size_t close = item.find('"'); close != std::string_view::npos)
    item = item.substr(0, close);
  return item;
}

void SplitAlternative(std::string_view text, std::vector<GrammarItem>& out) {
  for (;;) {
    std::size_t plus = text.find('+');
    std::string_view written = text.substr(0, plus);
    const bool reference = !written.empty() && written[0] == '[';
    // The text [a +"b"+ gives three items: the reference [a without its space, the literal b and
    // an empty literal.
    out.push_back(
        {written, reference, reference ? TrimTrailingSpaces(written) : UnquoteItem(written)});
    if (plus == std::string_view::npos) return;
    text.remove_prefix(plus + 1);
  }
}

}  // namespace jacassine::generator
