// The figures behind `jacassine-grammar stats`: how big a grammar is and how its sentences spread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/big_number.hpp"
#include "analysis/model.hpp"

namespace jacassine::tool::analysis {

struct TopAlternative {
  std::size_t line = 0;        // 1-based, in the file
  std::string text;            // the alternative as written, without its leading space
  long double draw_share = 0;  // the share of draws that pick it: 1/n
  bool infinite = false;       // it can refer to a recursive rule
  BigNumber sentences;         // its derivations, when finite
};

struct GrammarStats {
  std::size_t rules = 0;         // headers a reference can find (first of each name)
  std::size_t alternatives = 0;  // lines that begin with a space, under those headers
  std::size_t reachable = 0;     // rules reachable from "[Phrase]", itself included
  bool has_start = false;
  // Raw sentences counted as derivations: two ways to the same text count twice. Infinite when
  // a reachable rule refers back to itself, directly or not, whether or not it can finish.
  bool infinite = false;
  std::string recursive_rule;  // one rule that refers back to itself, when infinite
  BigNumber sentences;
  std::optional<std::size_t> deepest;  // rules nested in the deepest derivation; none if unbounded
  std::vector<TopAlternative> top;     // the alternatives of "[Phrase]"
};

GrammarStats ComputeStats(const Model& model);

}  // namespace jacassine::tool::analysis
