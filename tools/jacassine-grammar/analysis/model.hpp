// A grammar seen the way the expansion reads it, for the authors' checks and figures: every rule
// header, its alternatives split into items, and the rule each reference finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "generator/grammar.hpp"
#include "generator/rules.hpp"

namespace jacassine::tool::analysis {

inline constexpr std::int32_t kNoRule = -1;

// An item as the generator parses it, with the rule a reference finds: kNoRule when it shows the
// error text.
struct Item : generator::GrammarItem {
  std::int32_t target = kNoRule;
};

struct Alternative {
  std::size_t line = 0;  // index in the grammar list of the line the text comes from
  std::vector<Item> items;
};

struct Rule {
  std::size_t header = 0;  // index in the grammar list
  std::string_view name;   // the header line
  // What a draw can pick. A header with no alternative line still has one: the line after it,
  // minus its first character (borrowed below).
  std::vector<Alternative> alternatives;
  bool borrowed = false;  // no line begins with a space after the header; the next line serves
  bool overruns = false;  // the scan for alternatives runs past the last line
  bool live = false;      // the first header with this name without regard to case: lookups find it
};

class Model {
 public:
  explicit Model(const generator::Grammar& grammar);

  const generator::Grammar& grammar() const noexcept { return grammar_; }
  const std::vector<Rule>& rules() const noexcept { return rules_; }
  // The rule whose header is list line i, or kNoRule.
  std::int32_t RuleAtLine(std::size_t i) const noexcept { return rule_at_line_[i]; }
  // The rule "[Phrase]" finds, or kNoRule.
  std::int32_t start() const noexcept { return start_; }
  // Rules the expansion of "[Phrase]" can reach, the start rule included.
  const std::vector<bool>& reachable() const noexcept { return reachable_; }
  // Rules with at least one way to finish: some alternative whose references all finish. A rule
  // that shows the error text or raises the index error counts as finishing.
  const std::vector<bool>& finishes() const noexcept { return finishes_; }
  // An alternative all of whose references finish.
  bool AlternativeFinishes(const Alternative& alternative) const noexcept;

 private:
  void Parse();
  void Resolve();
  void FindReachable();
  void FindFinishing();

  const generator::Grammar& grammar_;
  std::vector<Rule> rules_;
  std::vector<std::int32_t> rule_at_line_;
  std::int32_t start_ = kNoRule;
  std::vector<bool> reachable_;
  std::vector<bool> finishes_;
};

}  // namespace jacassine::tool::analysis
