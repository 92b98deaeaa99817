// Rule expansion: a rule name becomes raw text, with one random draw per rule expanded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/random.hpp"
#include "generator/grammar.hpp"
#include "generator/rules.hpp"

namespace jacassine::generator {

// The text that stands for a rule with no header, and for a rule the guard stopped.
inline constexpr std::string_view kErrorText = "**erreur**";

// Limits that keep any grammar finite: a sentence may expand this many rules and grow to this many
// bytes. Past either, the rule being expanded gives kErrorText and the sentence ends there. The
// size is far more than a screen shows, and small enough that the label measures and draws it in
// a fraction of a second: 16 MB kept the saver busy for seconds a sentence, with its grabs held.
#ifndef JACASSINE_FUZZING
inline constexpr std::size_t kMaxExpansions = 1'000'000;
inline constexpr std::size_t kMaxSentenceBytes = 256u << 10;
#else
// The fuzz build runs millions of grammars: the same guard, scaled down, keeps each one quick.
inline constexpr std::size_t kMaxExpansions = 1'000;
inline constexpr std::size_t kMaxSentenceBytes = 16u << 10;
#endif

// Expands `name` (trailing spaces ignored) with the grammar's rules. Draws happen in pre-order: a
// rule draws its alternative before the rules it refers to, which draw left to right. A rule whose
// alternatives run past the last line raises ListIndexError.
std::string ExpandRule(const Grammar& grammar, std::string_view name, base::RandomSource& random);

// The same, appending to `out`: the saver's hot path, which reuses one buffer.
void ExpandRuleInto(const Grammar& grammar, std::string_view name, base::RandomSource& random,
                    std::string& out);

// Each rule parsed once, on first use: its alternatives split into items, its references resolved
// to other parsed rules. Owned by the grammar and dropped when it is loaded again.
class CompiledRules {
 public:
  explicit CompiledRules(const Grammar& grammar) : grammar_(grammar) {}

  void Expand(std::string_view name, base::RandomSource& random, std::string& out);

 private:
  static constexpr std::int32_t kLiteral = -1;     // item is text
  static constexpr std::int32_t kMissing = -2;     // reference to a name with no header
  static constexpr std::int32_t kUnresolved = -3;  // reference not looked up yet

  // A rule is one run of cells: its head, one cell per alternative, the items of all its
  // alternatives, then the bytes of its literals and names. Entering a rule thus reads memory
  // that lies together, which keeps a grammar far larger than the caches fast. A rule's number is
  // the index of its head.
  struct Head {
    std::uint32_t alternatives;  // lines that begin with a space; the draw is over this count
    std::uint32_t unused;
    std::uint64_t overrun_index;  // when not 0, the scan ran past the last line at this index
  };
  struct Alternative {
    std::uint32_t first_item;  // cell index
    std::uint32_t item_count;
    std::uint64_t unused;
  };
  struct Item {
    std::int32_t rule;     // a rule number, or one of the markers above
    std::uint32_t length;  // of the literal, or of the reference's name
    std::uint32_t text;    // byte offset of that text from the first cell
    std::uint32_t unused;
  };
  union Cell {
    Head head;
    Alternative alternative;
    Item item;
    char bytes[16];
  };
  struct Pending {  // an item while its rule is parsed
    std::string_view text;
    std::int32_t rule;
  };
  struct Frame {
    std::uint32_t next;
    std::uint32_t end;
  };

  std::int32_t Resolve(std::string_view name);
  std::int32_t Compile(std::size_t header);
  void AddAlternative(std::string_view text);
  std::string_view TextOf(const Item& item) const noexcept {
    return {reinterpret_cast<const char*>(cells_.data()) + item.text, item.length};
  }

  const Grammar& grammar_;
  std::vector<Cell> cells_;
  std::vector<Pending> pending_items_;                       // the rule being parsed
  std::vector<std::uint32_t> pending_counts_;                // items per alternative of that rule
  std::unordered_map<std::size_t, std::int32_t> by_header_;  // header line -> rule number
  std::vector<Frame> stack_;
  // The last name expanded from outside, and its rule: the saver asks for "[Phrase]" every time.
  std::string root_name_;
  std::int32_t root_rule_ = kUnresolved;
  std::vector<GrammarItem> split_;  // one alternative being parsed
};

}  // namespace jacassine::generator
