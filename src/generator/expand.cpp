#include "generator/expand.hpp"

#include <cstring>

#include "generator/errors.hpp"

namespace jacassine {
namespace {

std::string_view TrimTrailingSpaces(std::string_view s) noexcept {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string_view UnquoteItem(std::string_view item) noexcept {
  std::size_t open = item.find('"');
  if (open == std::string_view::npos) return item;
  item.remove_prefix(open + 1);
  if (std::size_t close = item.find('"'); close != std::string_view::npos) item = item.substr(0, close);
  return item;
}

std::string ExpandRule(const Grammar& grammar, std::string_view name, RandomSource& random) {
  std::string out;
  ExpandRuleInto(grammar, name, random, out);
  return out;
}

void ExpandRuleInto(const Grammar& grammar, std::string_view name, RandomSource& random,
                    std::string& out) {
  grammar.compiled().Expand(name, random, out);
}

std::int32_t CompiledRules::Resolve(std::string_view name) {
  std::size_t header = grammar_.FindLine(TrimTrailingSpaces(name));
  if (header == Grammar::npos) return kMissing;
  if (auto it = by_header_.find(header); it != by_header_.end()) return it->second;
  return Compile(header);
}

std::int32_t CompiledRules::Compile(std::size_t header) {
  pending_items_.clear();
  pending_counts_.clear();
  Head head{0, 0, 0};
  std::size_t line = header + 1;
  for (;; ++line) {
    if (line >= grammar_.size()) {
      head.overrun_index = line;  // the scan reads one line past the end of the list
      break;
    }
    std::string_view text = grammar_[line];
    if (text.empty() || text[0] != ' ') break;
    AddAlternative(text.substr(1));
  }
  head.alternatives = static_cast<std::uint32_t>(line - header - 1);
  // With no alternative the draw over 0 gives 0, and the line after the header serves as one.
  if (head.alternatives == 0 && head.overrun_index == 0) {
    std::string_view text = grammar_[header + 1];
    AddAlternative(text.empty() ? text : text.substr(1));
  }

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
    if (!p.text.empty()) std::memcpy(reinterpret_cast<char*>(cells_.data()) + at, p.text.data(), p.text.size());
    at += p.text.size();
  }
  by_header_.emplace(header, static_cast<std::int32_t>(number));
  return static_cast<std::int32_t>(number);
}

void CompiledRules::AddAlternative(std::string_view text) {
  const std::size_t first = pending_items_.size();
  // Every "+" splits, inside quotes too; the last piece may be empty.
  for (;;) {
    std::size_t plus = text.find('+');
    std::string_view item = text.substr(0, plus);
    if (!item.empty() && item[0] == '[') {
      pending_items_.push_back({item, kUnresolved});
    } else if (std::string_view literal = UnquoteItem(item); !literal.empty()) {
      pending_items_.push_back({literal, kLiteral});  // an empty literal adds nothing: not kept
    }
    if (plus == std::string_view::npos) break;
    text.remove_prefix(plus + 1);
  }
  pending_counts_.push_back(static_cast<std::uint32_t>(pending_items_.size() - first));
}

void CompiledRules::Expand(std::string_view name, RandomSource& random, std::string& out) {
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
    if (head.overrun_index != 0) throw ListIndexError(head.overrun_index);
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

}  // namespace jacassine
