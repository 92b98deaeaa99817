// Rule-level checks: which header a reference finds, where the alternatives of each rule end, and
// whether every rule can be reached and can finish.
#include "analysis/diagnostics.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"

namespace jacassine::tool::analysis {
namespace {

void CheckRule(const Model& model, const Rule& rule, bool reachable, bool finishes,
               Diagnostics& out) {
  const generator::Grammar& g = model.grammar();
  const std::size_t at = g.FileLine(rule.header);
  if (!rule.live) {
    out.push_back({at, Severity::kWarning,
                   "rule " + Quoted(rule.name) + " is already defined at line " +
                       std::to_string(g.FileLine(g.FindLine(rule.name))) +
                       " (names match without regard to case): this one is never used"});
    return;
  }
  if (rule.name.back() == ' ') {
    out.push_back({at, Severity::kWarning,
                   "header " + Quoted(rule.name) +
                       " ends with spaces: no reference can find it, since names lose their "
                       "trailing spaces before the lookup"});
    return;
  }
  if (rule.overruns) {
    out.push_back({at, Severity::kError,
                   "the alternatives of rule " + Quoted(rule.name) +
                       " run into the end of the file, so drawing it fails with \"Index de liste "
                       "hors limites (" +
                       std::to_string(g.size()) + ")\": end the file with a comment line"});
  } else if (rule.borrowed) {
    std::string_view next = g[rule.header + 1];
    out.push_back({at, Severity::kError,
                   "rule " + Quoted(rule.name) +
                       " has no alternatives (no line after it begins with a space), so " +
                       (next.empty() ? std::string("the empty line after it")
                                     : "the next line, " + Quoted(next) + ",") +
                       " is used as its text, minus its first character"});
  }
  if (!finishes) {
    out.push_back({at, Severity::kError,
                   "rule " + Quoted(rule.name) +
                       " can never finish: every alternative refers to a rule that never "
                       "finishes, itself included (the saver shows \"" +
                       std::string(generator::kErrorText) + "\" instead)"});
  }
  if (!reachable && model.start() != kNoRule) {
    out.push_back({at, Severity::kWarning,
                   "rule " + Quoted(rule.name) + " is never reached from " +
                       std::string(generator::kStartRule)});
  }
}

// Lines that are neither alternatives nor headers anyone can name, and empty lines.
void CheckLineKinds(const Model& model, Diagnostics& out) {
  const generator::Grammar& g = model.grammar();
  std::vector<bool> borrowed(g.size(), false);
  for (const Rule& rule : model.rules()) {
    if (rule.borrowed) borrowed[rule.header + 1] = true;
  }
  bool in_rule = false;  // the run of alternatives above belongs to a rule header
  for (std::size_t i = 0; i < g.size(); ++i) {
    std::string_view line = g[i];
    const std::size_t at = g.FileLine(i);
    if (line.empty()) {
      out.push_back({at, Severity::kWarning,
                     "empty line: it ends the alternatives above it, and lines after it that "
                     "begin with a space belong to no rule"});
      in_rule = false;
    } else if (generator::IsAlternativeLine(line)) {
      if (!in_rule) {
        out.push_back({at, Severity::kWarning,
                       "alternative outside any rule (the line above it is no rule header): "
                       "it is never used"});
        in_rule = true;  // one warning per run
      }
    } else {
      in_rule = line[0] == '[';
      if (!in_rule && i + 1 < g.size() && !borrowed[i]) {
        out.push_back({at, Severity::kWarning,
                       "line " + Quoted(line) +
                           " is neither a rule header (those begin with \"[\") nor an "
                           "alternative (those begin with a space): nothing can reach it"});
      }
    }
  }
}

}  // namespace

void CheckRules(const Model& model, Diagnostics& out) {
  const generator::Grammar& g = model.grammar();
  if (model.start() == kNoRule) {
    out.push_back({1, Severity::kError,
                   "no \"" + std::string(generator::kStartRule) +
                       "\" header: every sentence shows \"" + std::string(generator::kErrorText) +
                       "\""});
  }
  const auto& rules = model.rules();
  for (std::size_t r = 0; r < rules.size(); ++r) {
    CheckRule(model, rules[r], model.reachable()[r], model.finishes()[r], out);
    if (rules[r].borrowed) continue;
    for (std::size_t a = 1; a < rules[r].alternatives.size(); ++a) {
      std::size_t before = g.FileLine(rules[r].alternatives[a - 1].line);
      if (g.FileLine(rules[r].alternatives[a].line) != before + 1) {
        out.push_back({before + 1, Severity::kWarning,
                       "comment line between the alternatives of rule " + Quoted(rules[r].name) +
                           ": comments are dropped, so the rule goes on after it"});
      }
    }
  }
  CheckLineKinds(model, out);
}

}  // namespace jacassine::tool::analysis
