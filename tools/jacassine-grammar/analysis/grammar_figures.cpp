#include "analysis/grammar_figures.hpp"

#include <algorithm>
#include <unordered_map>

namespace jacassine::tool::analysis {
namespace {

// Per rule: its derivations and deepest nesting, computed children first.
struct Figures {
  bool done = false;
  bool infinite = false;
  BigNumber sentences;
  std::size_t depth = 1;
};

// The alternatives a draw can take: a draw over a rule that overruns raises instead. Those that
// never finish are taken too: they lead into a cycle, which makes the count infinite, as the
// saver's expansion of them runs until its guard stops it.
bool Counted(const Rule& rule) { return !rule.overruns; }

// The figures of one alternative from those of the rules it refers to.
Figures Combine(const Alternative& alternative, const std::vector<Figures>& figures) {
  Figures f;
  f.sentences = 1;
  f.depth = 0;
  for (const Item& item : alternative.items) {
    if (item.target == kNoRule) continue;  // a literal, or the error text: one way, no rule
    const Figures& t = figures[static_cast<std::size_t>(item.target)];
    f.infinite = f.infinite || t.infinite;
    if (!f.infinite) f.sentences = f.sentences * t.sentences;
    f.depth = std::max(f.depth, t.depth);
  }
  return f;
}

// Tarjan's strongly connected components, iterative so that long chains of rules do not overflow
// the stack. Components come out children first, which is the order the figures need.
class Components {
 public:
  std::string_view recursive_rule;  // the first rule found on a cycle

  Components(const Model& model, std::vector<Figures>& figures)
      : model_(model),
        figures_(figures),
        index_(model.rules().size(), kUnvisited),
        low_(model.rules().size(), 0),
        on_stack_(model.rules().size(), false) {}

  void Run(std::int32_t root) {
    struct Frame {
      std::int32_t rule;
      std::size_t alternative;
      std::size_t item;
    };
    std::vector<Frame> frames;
    auto open = [&](std::int32_t r) {
      index_[Index(r)] = low_[Index(r)] = next_++;
      stack_.push_back(r);
      on_stack_[Index(r)] = true;
      frames.push_back({r, 0, 0});
    };
    open(root);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      const Rule& rule = model_.rules()[Index(frame.rule)];
      std::int32_t child = kNoRule;
      while (child == kNoRule && frame.alternative < rule.alternatives.size()) {
        const Alternative& alternative = rule.alternatives[frame.alternative];
        if (!Counted(rule) || frame.item == alternative.items.size()) {
          ++frame.alternative;
          frame.item = 0;
          continue;
        }
        std::int32_t target = alternative.items[frame.item++].target;
        if (target == kNoRule) continue;
        if (target == frame.rule) self_loop_[frame.rule] = true;
        if (index_[Index(target)] == kUnvisited) {
          child = target;
        } else if (on_stack_[Index(target)]) {
          low_[Index(frame.rule)] = std::min(low_[Index(frame.rule)], index_[Index(target)]);
        }
      }
      if (child != kNoRule) {
        open(child);
        continue;
      }
      std::int32_t done = frame.rule;
      frames.pop_back();
      if (!frames.empty()) {
        std::size_t parent = Index(frames.back().rule);
        low_[parent] = std::min(low_[parent], low_[Index(done)]);
      }
      if (low_[Index(done)] == index_[Index(done)]) Emit(done);
    }
  }

 private:
  static constexpr std::size_t kUnvisited = static_cast<std::size_t>(-1);
  static std::size_t Index(std::int32_t r) { return static_cast<std::size_t>(r); }

  void Emit(std::int32_t root) {
    std::vector<std::int32_t> component;
    std::int32_t r;
    do {
      r = stack_.back();
      stack_.pop_back();
      on_stack_[Index(r)] = false;
      component.push_back(r);
    } while (r != root);
    const bool cyclic = component.size() > 1 || self_loop_.count(root) != 0;
    if (cyclic && recursive_rule.empty()) recursive_rule = model_.rules()[Index(root)].name;
    for (std::int32_t member : component) {
      Figures& f = figures_[Index(member)];
      f.done = true;
      if (cyclic) {
        f.infinite = true;
        continue;
      }
      const Rule& rule = model_.rules()[Index(member)];
      for (const Alternative& alternative : rule.alternatives) {
        if (!Counted(rule)) continue;
        Figures a = Combine(alternative, figures_);
        f.infinite = f.infinite || a.infinite;
        if (!f.infinite) f.sentences += a.sentences;
        f.depth = std::max(f.depth, a.depth + 1);
      }
    }
  }

  const Model& model_;
  std::vector<Figures>& figures_;
  std::vector<std::size_t> index_;
  std::vector<std::size_t> low_;
  std::vector<bool> on_stack_;
  std::vector<std::int32_t> stack_;
  std::unordered_map<std::int32_t, bool> self_loop_;
  std::size_t next_ = 0;
};

}  // namespace

GrammarStats ComputeStats(const Model& model) {
  GrammarStats stats;
  const auto& rules = model.rules();
  for (std::size_t r = 0; r < rules.size(); ++r) {
    if (!rules[r].live) continue;
    ++stats.rules;
    if (!rules[r].borrowed) stats.alternatives += rules[r].alternatives.size();
    stats.reachable += model.reachable()[r];
  }
  if (model.start() == kNoRule) return stats;
  stats.has_start = true;

  std::vector<Figures> figures(rules.size());
  Components components(model, figures);
  components.Run(model.start());
  const Rule& start = rules[static_cast<std::size_t>(model.start())];
  const Figures& total = figures[static_cast<std::size_t>(model.start())];
  stats.infinite = total.infinite;
  if (total.infinite) stats.recursive_rule = components.recursive_rule;
  stats.sentences = total.sentences;
  if (!total.infinite) stats.deepest = total.depth;
  for (const Alternative& alternative : start.alternatives) {
    TopAlternative top;
    top.line = model.grammar().FileLine(alternative.line);
    top.text = generator::AlternativeText(model.grammar()[alternative.line]);
    top.draw_share = 1.0L / static_cast<long double>(start.alternatives.size());
    if (Counted(start)) {
      Figures a = Combine(alternative, figures);
      top.infinite = a.infinite;
      top.sentences = a.sentences;
    }
    stats.top.push_back(std::move(top));
  }
  return stats;
}

}  // namespace jacassine::tool::analysis
