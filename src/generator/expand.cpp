#include "generator/expand.hpp"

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
  Rule rule;
  rule.first_alternative = static_cast<std::uint32_t>(alternatives_.size());
  std::size_t line = header + 1;
  for (;; ++line) {
    if (line >= grammar_.size()) {
      rule.overrun_index = line;  // the scan reads one line past the end of the list
      break;
    }
    std::string_view text = grammar_[line];
    if (text.empty() || text[0] != ' ') break;
    AddAlternative(text.substr(1));
  }
  rule.alternatives = static_cast<std::uint32_t>(line - header - 1);
  // With no alternative the draw over 0 gives 0, and the line after the header serves as one.
  if (rule.alternatives == 0 && rule.overrun_index == 0) {
    std::string_view text = grammar_[header + 1];
    AddAlternative(text.empty() ? text : text.substr(1));
  }
  auto number = static_cast<std::int32_t>(rules_.size());
  rules_.push_back(rule);
  by_header_.emplace(header, number);
  return number;
}

void CompiledRules::AddAlternative(std::string_view text) {
  Alternative alternative{static_cast<std::uint32_t>(items_.size()), 0};
  // Every "+" splits, inside quotes too; the last piece may be empty.
  for (;;) {
    std::size_t plus = text.find('+');
    std::string_view item = text.substr(0, plus);
    if (!item.empty() && item[0] == '[') {
      items_.push_back({item, kUnresolved});
    } else if (std::string_view literal = UnquoteItem(item); !literal.empty()) {
      items_.push_back({literal, kLiteral});  // an empty literal adds nothing, so it is not kept
    }
    if (plus == std::string_view::npos) break;
    text.remove_prefix(plus + 1);
  }
  alternative.item_count = static_cast<std::uint32_t>(items_.size()) - alternative.first_item;
  alternatives_.push_back(alternative);
}

void CompiledRules::Expand(std::string_view name, RandomSource& random, std::string& out) {
  std::int32_t root = Resolve(name);
  if (root == kMissing) {
    out += kErrorText;
    return;
  }
  stack_.clear();
  std::size_t budget = kMaxExpansions;
  const std::size_t limit = out.size() + kMaxSentenceBytes;

  // Expands one rule: the draw now, its items when the loop below reaches them. False when the
  // guard stops the sentence.
  auto enter = [&](std::int32_t number) {
    if (budget-- == 0) return false;
    const Rule& rule = rules_[static_cast<std::size_t>(number)];
    if (rule.overrun_index != 0) throw ListIndexError(rule.overrun_index);
    int k = random.Random(static_cast<int>(rule.alternatives));
    const Alternative& alternative = alternatives_[rule.first_alternative + static_cast<std::uint32_t>(k)];
    stack_.push_back({alternative.first_item, alternative.first_item + alternative.item_count});
    return true;
  };

  auto append = [&](std::string_view text) {
    if (out.size() + text.size() > limit) return false;
    out += text;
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
    if (items_[at].rule == kLiteral) {
      stopped = !append(items_[at].text);
      continue;
    }
    std::int32_t target = items_[at].rule;
    if (target == kUnresolved) {
      target = Resolve(items_[at].text);  // may compile rules and so grow items_
      items_[at].rule = target;
    }
    if (target == kMissing) {
      stopped = !append(kErrorText);  // counts against the size limit like any literal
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
