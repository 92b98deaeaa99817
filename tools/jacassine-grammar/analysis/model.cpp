/*
 * Turns a grammar's list of lines into a graph of rules, all in the constructor. Parse collects
 * the rules and splits their alternatives into items, Resolve links each reference to the rule it
 * finds, and the last two passes follow those links to learn what can be reached and what can
 * finish. Each pass relies on the ones before it, so their order matters.
 */
#include "analysis/model.hpp"

#include "generator/finish.hpp"

namespace jacassine::tool::analysis {

Model::Model(const generator::Grammar& grammar) : grammar_(grammar) {
  Parse();
  Resolve();
  FindReachable();
  FindFinishing();
}

// Reads finishes_, so it means something only once FindFinishing has run. An alternative without
// references finishes.
bool Model::AlternativeFinishes(const Alternative& alternative) const noexcept {
  for (const Item& item : alternative.items) {
    if (item.target != kNoRule && !finishes_[static_cast<std::size_t>(item.target)]) return false;
  }
  return true;
}

void Model::Parse() {
  const generator::Grammar& g = grammar_;
  rule_at_line_.assign(g.size(), kNoRule);
  std::vector<generator::GrammarItem> split;
  auto add_alternative = [&split](Rule& rule, std::size_t line, std::string_view text) {
    split.clear();
    generator::SplitAlternative(text, split);
    Alternative alternative{line, {}};
    for (const generator::GrammarItem& item : split) alternative.items.push_back({item, kNoRule});
    rule.alternatives.push_back(std::move(alternative));
  };
  for (std::size_t h = 0; h < g.size(); ++h) {
    // Only a line that begins with "[" can equal a name looked up, since every name does.
    if (g[h].empty() || g[h][0] != '[') continue;
    Rule rule;
    rule.header = h;
    rule.name = g[h];
    // Later headers of the same name are kept as rules with live false, so that the checks can
    // report them.
    rule.live = g.FindLine(g[h]) == h;
    const generator::RuleLines lines = generator::FindRuleLines(g, h);
    rule.overruns = lines.overruns;
    rule.borrowed = lines.borrowed;
    for (std::size_t line = lines.first; line < lines.first + lines.count; ++line) {
      add_alternative(rule, line, generator::AlternativeText(g[line]));
    }
    if (lines.borrowed) {
      add_alternative(rule, lines.first, generator::AlternativeText(g[lines.first]));
    }
    // Taken before the push_back, so size() is the index this rule is about to get.
    rule_at_line_[h] = static_cast<std::int32_t>(rules_.size());
    rules_.push_back(std::move(rule));
  }
}

void Model::Resolve() {
  for (Rule& rule : rules_) {
    for (Alternative& alternative : rule.alternatives) {
      for (Item& item : alternative.items) {
        if (!item.reference) continue;
        // A reference that finds nothing keeps kNoRule; the passes below treat it as an end, since
        // it shows the error text.
        std::size_t line = generator::FindRule(grammar_, item.text);
        if (line != generator::Grammar::npos) item.target = rule_at_line_[line];
      }
    }
  }
  if (std::size_t line = generator::FindRule(grammar_, generator::kStartRule);
      line != generator::Grammar::npos) {
    start_ = rule_at_line_[line];
  }
}

void Model::FindReachable() {
  reachable_.assign(rules_.size(), false);
  if (start_ == kNoRule) return;
  std::vector<std::int32_t> todo{start_};
  // Rules are marked when queued, not when taken out, so each is queued at most once and cycles
  // come to an end.
  reachable_[static_cast<std::size_t>(start_)] = true;
  while (!todo.empty()) {
    const Rule& rule = rules_[static_cast<std::size_t>(todo.back())];
    todo.pop_back();
    for (const Alternative& alternative : rule.alternatives) {
      for (const Item& item : alternative.items) {
        if (item.target == kNoRule || reachable_[static_cast<std::size_t>(item.target)]) continue;
        reachable_[static_cast<std::size_t>(item.target)] = true;
        todo.push_back(item.target);
      }
    }
  }
}

void Model::FindFinishing() {
  // A fixpoint from the rules that finish at once, kept linear: each alternative counts the
  // references it still waits for, and each rule lists where it is referred to.
  finishes_.assign(rules_.size(), false);
  struct Waiting {
    std::int32_t rule;
    std::size_t count;
  };
  std::vector<Waiting> waiting;                                // one per alternative
  std::vector<std::vector<std::size_t>> users(rules_.size());  // rule -> alternatives waiting on it
  std::vector<std::int32_t> done;
  auto mark = [&](std::int32_t r) {
    if (finishes_[static_cast<std::size_t>(r)]) return;
    finishes_[static_cast<std::size_t>(r)] = true;
    done.push_back(r);
  };
  for (std::size_t r = 0; r < rules_.size(); ++r) {
    const Rule& rule = rules_[r];
    if (rule.overruns) mark(static_cast<std::int32_t>(r));  // it stops the sentence with an error
    for (const Alternative& alternative : rule.alternatives) {
      std::size_t count = 0;
      for (const Item& item : alternative.items) {
        if (item.target == kNoRule) continue;
        // waiting.size() is the index this alternative gets once its items are counted. A rule
        // named twice in it is listed twice and counted twice, so the two decrements later bring
        // the count from 2 to 0.
        users[static_cast<std::size_t>(item.target)].push_back(waiting.size());
        ++count;
      }
      waiting.push_back({static_cast<std::int32_t>(r), count});
      if (count == 0) mark(static_cast<std::int32_t>(r));
    }
  }
  // A rule whose only alternative refers to itself waits with a count of 1 that nothing lowers, so
  // it stays unfinished.
  while (!done.empty()) {
    std::int32_t r = done.back();
    done.pop_back();
    for (std::size_t a : users[static_cast<std::size_t>(r)]) {
      if (--waiting[a].count == 0) mark(waiting[a].rule);
    }
  }
}

}  // namespace jacassine::tool::analysis
