#include "generator/expand.hpp"

#include <cstring>

#include "base/errors.hpp"
#include "generator/rules.hpp"

namespace jacassine::generator {

std::string ExpandRule(const Grammar& grammar, std::string_view name, base::RandomSource& random) {
  std::string out;
  ExpandRuleInto(grammar, name, random, out);
  return out;
}

void ExpandRuleInto(const Grammar& grammar, std::string_view name, base::RandomSource& random,
                    std::string& out) {
  grammar.compiled().Expand(name, random, out);
}

std::int32_t CompiledRules::Resolve(std::string_view name) {
  std::size_t header = FindRule(grammar_, name);
  if (header == Grammar::npos) return kMissing;
  if (auto it = by_header_.find(header); it != by_header_.end()) return it->second;
  return Compile(header);
}

std::int32_t CompiledRules::Compile(std::size_t header) {
  pending_items_.clear();
  pending_counts_.clear();
  const RuleLines lines = FindRuleLines(grammar_, header);
  Head head{static_cast<std::uint32_t>(lines.count), 0, 0};
  if (lines.overruns) head.overrun_index = lines.first + lines.count;  // one line past the end
  for (std::size_t line = lines.first; line < lines.first + lines.count; ++line) {
    AddAlternative(AlternativeText(grammar_[line]));
  }
  if (lines.borrowed) AddAlternative(AlternativeText(grammar_[lines.first]));

  // Lay the rule out: head, alternatives, items, text.
  const std::size_t number = cells_.size();
  const std::size_t first_item = number + 1 + pending_counts_.size();
  const std::size_t first_text = first_item + pending_items_.size();
  std::size_t text_bytes = 0;
  for (const Pending& item : pending_items_) text_bytes += item.text.size();
  cells_.resize(first_text + (text_bytes + sizeof(Cell) - 1) / sizeof(Cell));
  cells_[number].head = head;
  std::size_t item = first_item;
  for (std::size_t a = 0; a < pending_counts_.size(); ++a) {
    cells_[number + 1 + a].alternative = {static_cast<std::uint32_t>(item), pending_counts_[a], 0};
    item += pending_counts_[a];
  }
  std::size_t at = first_text * sizeof(Cell);
  for (std::size_t i = 0; i < pending_items_.size(); ++i) {
    const Pending& p = pending_items_[i];
    cells_[first_item + i].item = {p.rule, static_cast<std::uint32_t>(p.text.size()),
                                   static_cast<std::uint32_t>(at), 0};
    if (!p.text.empty())
      std::memcpy(reinterpret_cast<char*>(cells_.data()) + at, p.text.data(), p.text.size());
    at += p.text.size();
  }
  by_header_.emplace(header, static_cast<std::int32_t>(number));
  return static_cast<std::int32_t>(number);
}

void CompiledRules::AddAlternative(std::string_view text) {
  const std::size_t first = pending_items_.size();
  split_.clear();
  SplitAlternative(text, split_);
  for (const GrammarItem& item : split_) {
    if (item.reference) {
      pending_items_.push_back({item.text, kUnresolved});
    } else if (!item.text.empty()) {
      pending_items_.push_back({item.text, kLiteral});  // an empty literal adds nothing: not kept
    }
  }
  pending_counts_.push_back(static_cast<std::uint32_t>(pending_items_.size() - first));
}

void CompiledRules::Expand(std::string_view name, base::RandomSource& random, std::string& out) {
  if (root_rule_ == kUnresolved || name != root_name_) {
    root_rule_ = Resolve(name);
    root_name_ = name;
  }
  const std::int32_t root = root_rule_;
  if (root == kMissing) {
    out += kErrorText;
    return;
  }
  stack_.clear();
  std::size_t budget = kMaxExpansions;
  const std::size_t limit = out.size() + kMaxSentenceBytes;

  // Every piece of text counts against the size limit, error texts too.
  auto append = [&](std::string_view text) {
    if (out.size() + text.size() > limit) return false;
    out += text;
    return true;
  };

  // Expands one rule: the draw now, its items when the loop below reaches them. False when the
  // guard stops the sentence.
  auto enter = [&](std::int32_t number) {
    if (budget-- == 0) return false;
    const auto index = static_cast<std::size_t>(number);
    const Head& head = cells_[index].head;
    if (head.overrun_index != 0) throw base::ListIndexError(head.overrun_index);
    int k = random.Random(static_cast<int>(head.alternatives));
    const Alternative& alternative = cells_[index + 1 + static_cast<std::size_t>(k)].alternative;
    if (alternative.item_count == 1 && cells_[alternative.first_item].item.rule == kLiteral) {
      // A lone literal, the most common alternative (a word), goes out at once, as the loop
      // below would put it out next.
      return append(TextOf(cells_[alternative.first_item].item));
    } else if (alternative.item_count != 0) {
      stack_.push_back({alternative.first_item, alternative.first_item + alternative.item_count});
    }
    return true;
  };

  bool stopped = !enter(root);
  while (!stopped && !stack_.empty()) {
    Frame& frame = stack_.back();
    if (frame.next == frame.end) {
      stack_.pop_back();
      continue;
    }
    std::uint32_t at = frame.next++;
    if (frame.next == frame.end) stack_.pop_back();  // a last item needs no frame: chains stay flat
    const Item item = cells_[at].item;  // a copy: resolving may compile rules and move the cells
    if (item.rule == kLiteral) {
      stopped = !append(TextOf(item));
      continue;
    }
    std::int32_t target = item.rule;
    if (target == kUnresolved) {
      target = Resolve(TextOf(item));  // the name is read before any rule is compiled
      cells_[at].item.rule = target;
    }
    if (target == kMissing) {
      stopped = !append(kErrorText);
    } else {
      stopped = !enter(target);
    }
  }
  if (stopped) {
    out += kErrorText;
    stack_.clear();
  }
}

}  // namespace jacassine::generator
