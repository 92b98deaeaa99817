// Rule-level checks: which header a reference finds, where the alternatives of each rule end, and
// whether every rule can be reached and can finish.
#include "analysis/diagnostics.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"

namespace jacassine::tool::analysis {
namespace {

// Puts everything there is to say about one rule at its header's line. The first two cases return
// early because no reference can find such a rule, so the findings below would add nothing.
void CheckRule(const Model& model, const Rule& rule, bool reachable, bool finishes,
               const Sink& out) {
  const generator::Grammar& g = model.grammar();
  const std::size_t at = g.FileLine(rule.header);
  // Two headers "[Nom]" and "[nom]" share a name: the lookup finds the first, so only the second
  // lands here, and the message points back to the first one's line in the file.
  if (!rule.live) {
    out({at, Severity::kWarning,
         "rule " + Quoted(rule.name) + " is already defined at line " +
             std::to_string(g.FileLine(g.FindLine(rule.name))) +
             " (names match without regard to case): this one is never used"});
    return;
  }
  // back() needs a non-empty name; Model::Parse ensures that, since it makes rules only from lines
  // that begin with "[".
  if (rule.name.back() == ' ') {
    out({at, Severity::kWarning,
         "header " + Quoted(rule.name) +
             " ends with spaces: no reference can find it, since names lose their "
             "trailing spaces before the lookup"});
    return;
  }
  if (rule.overruns) {
    out({at, Severity::kError,
         "the alternatives of rule " + Quoted(rule.name) +
             " run into the end of the file, so drawing it fails with \"Index de liste "
             "hors limites (" +
             std::to_string(g.size()) + ")\": end the file with a comment line"});
  } else if (rule.borrowed) {
    // With "[Nom]" followed by "Bonjour", the message quotes "Bonjour", and a draw of the rule
    // would give "onjour".
    std::string_view next = g[rule.header + 1];
    out({at, Severity::kError,
         "rule " + Quoted(rule.name) +
             " has no alternatives (no line after it begins with a space), so " +
             (next.empty() ? std::string("the empty line after it")
                           : "the next line, " + Quoted(next) + ",") +
             " is used as its text, minus its first character"});
  }
  // The model counts a rule that overruns as finishing, so it gets the error above but not this
  // one.
  if (!finishes) {
    out({at, Severity::kError,
         "rule " + Quoted(rule.name) +
             " can never finish: every alternative refers to a rule that never "
             "finishes, itself included (the saver shows \"" +
             std::string(generator::kErrorText) + "\" instead)"});
  }
  // Without a start rule nothing is reachable, and this would fire for every live rule; the single
  // error from RuleCheck::Through stands for them all.
  if (!reachable && model.start() != kNoRule) {
    out({at, Severity::kWarning,
         "rule " + Quoted(rule.name) + " is never reached from " +
             std::string(generator::kStartRule)});
  }
}

// A cursor over the rules that can pause: r_ and alternative_ keep its place between calls. The
// model is held by reference and must outlive the check.
class RuleCheck : public LineCheck {
 public:
  explicit RuleCheck(const Model& model) : model_(model) {}

  bool Through(std::size_t line, const Sink& out) override {
    const generator::Grammar& g = model_.grammar();
    const auto& rules = model_.rules();
    if (!started_) {
      started_ = true;
      if (model_.start() == kNoRule) {
        out({1, Severity::kError,
             "no \"" + std::string(generator::kStartRule) + "\" header: every sentence shows \"" +
                 std::string(generator::kErrorText) + "\""});
      }
    }
    // alternative_ goes back to 0 only when r_ moves on, so a return from inside the loop resumes
    // at the same spot.
    for (; r_ < rules.size(); ++r_, alternative_ = 0) {
      const Rule& rule = rules[r_];
      if (alternative_ == 0) {
        if (g.FileLine(rule.header) > line) return true;
        CheckRule(model_, rule, model_.reachable()[r_], model_.finishes()[r_], out);
        alternative_ = 1;
      }
      if (rule.borrowed) continue;
      for (; alternative_ < rule.alternatives.size(); ++alternative_) {
        const std::size_t before = g.FileLine(rule.alternatives[alternative_ - 1].line);
        if (g.FileLine(rule.alternatives[alternative_].line) == before + 1) continue;
        // The gap lies further down than asked for. alternative_ stays put, so a later call tests
        // this gap again and the findings keep their line order.
        if (before + 1 > line) return true;
        out({before + 1, Severity::kWarning,
             "comment line between the alternatives of rule " + Quoted(rule.name) +
                 ": comments are dropped, so the rule goes on after it"});
      }
    }
    return false;
  }

 private:
  const Model& model_;
  bool started_ = false;
  std::size_t r_ = 0;            // the rule to look at
  std::size_t alternative_ = 0;  // 0 before its header; then its next alternative
};

// Walks the grammar list rather than the file, and carries in_rule_ from line to line and from
// call to call to know whether an alternative has a header above it.
class LineKindCheck : public LineCheck {
 public:
  explicit LineKindCheck(const Model& model) : model_(model) {}

  bool Through(std::size_t through, const Sink& out) override {
    const generator::Grammar& g = model_.grammar();
    for (; i_ < g.size() && g.FileLine(i_) <= through; ++i_) {
      std::string_view line = g[i_];
      const std::size_t at = g.FileLine(i_);
      if (line.empty()) {
        out({at, Severity::kWarning,
             "empty line: it ends the alternatives above it, and lines after it that "
             "begin with a space belong to no rule"});
        in_rule_ = false;
      } else if (generator::IsAlternativeLine(line)) {
        if (!in_rule_) {
          out({at, Severity::kWarning,
               "alternative outside any rule (the line above it is no rule header): "
               "it is never used"});
          in_rule_ = true;  // one warning per run
        }
      } else {
        // The line is not empty here, so line[0] exists. A header opens a run of alternatives; any
        // other line closes it, and an alternative after that is reported.
        in_rule_ = line[0] == '[';
        // Two kinds of stray line get no warning: the last one in the list, and one that the
        // header above uses as its text.
        if (!in_rule_ && i_ + 1 < g.size() && !Borrowed(i_)) {
          out({at, Severity::kWarning,
               "line " + Quoted(line) +
                   " is neither a rule header (those begin with \"[\") nor an "
                   "alternative (those begin with a space): nothing can reach it"});
        }
      }
    }
    return i_ < g.size();
  }

 private:
  // Whether list line i serves as the text of the header above it, which has no alternatives.
  bool Borrowed(std::size_t i) const {
    // For the first line, i - 1 would wrap round to the largest std::size_t and index far outside
    // the list.
    if (i == 0) return false;
    // A borrowed line sits directly under its header, so looking one line up is enough.
    const std::int32_t rule = model_.RuleAtLine(i - 1);
    return rule != kNoRule && model_.rules()[static_cast<std::size_t>(rule)].borrowed;
  }

  const Model& model_;
  std::size_t i_ = 0;
  bool in_rule_ = false;  // the run of alternatives above belongs to a rule header
};

}  // namespace

std::unique_ptr<LineCheck> MakeRuleCheck(const Model& model) {
  return std::make_unique<RuleCheck>(model);
}

std::unique_ptr<LineCheck> MakeLineKindCheck(const Model& model) {
  return std::make_unique<LineKindCheck>(model);
}

}  // namespace jacassine::tool::analysis
