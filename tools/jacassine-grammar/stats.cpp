// stats: how big a grammar is and how its sentences spread over the start rule's alternatives.
#include <cstdio>
#include <string>

#include "analysis/stats.hpp"
#include "commands.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"
#include "generator/grammar.hpp"

namespace jacassine::tool {
namespace {

// Exact, with an order of magnitude once it stops being readable.
std::string Number(const analysis::BigNumber& n) {
  std::string digits = n.ToString();
  if (digits.size() > 15) {
    digits += " (about " + digits.substr(0, 1) + "." + digits.substr(1, 3) + "e" +
              std::to_string(digits.size() - 1) + ")";
  }
  return digits;
}

std::string Percent(long double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(share * 100));
  return text;
}

}  // namespace

int Stats(Args args) {
  if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
    return UsageError("stats takes one grammar file");
  }
  Grammar grammar;
  LoadGrammar(grammar, AbsolutePath(args[0]));
  analysis::Model model(grammar);
  analysis::GrammarStats stats = analysis::ComputeStats(model);
  const std::string start(kStartRule);

  std::string out;
  out += "rules: " + std::to_string(stats.rules) + "\n";
  out += "alternatives: " + std::to_string(stats.alternatives) + "\n";
  if (!stats.has_start) {
    out += "no " + start + " header: every sentence is \"" + std::string(kErrorText) + "\"\n";
    WriteText(stdout, out, false);
    return kFailed;
  }
  out += "rules reachable from " + start + ": " + std::to_string(stats.reachable) + "\n";
  out += "raw sentences (derivations): " +
         (stats.infinite ? "infinite (" + std::string(stats.recursive_rule) +
                               ", for one, can refer back to itself)"
                         : Number(stats.sentences)) + "\n";
  out += "deepest derivation: " +
         (stats.deepest ? std::to_string(*stats.deepest) + " rules deep" : std::string("unbounded")) +
         "\n";
  out += start + " alternatives (line: share of draws, share of sentences, text):\n";
  for (const analysis::TopAlternative& top : stats.top) {
    std::string share;
    if (top.infinite) {
      share = "infinite";
    } else if (stats.infinite || stats.sentences.IsZero()) {
      share = "- (" + Number(top.sentences) + ")";
    } else {
      share = Percent(top.sentences.DividedBy(stats.sentences)) + " of sentences (" +
              Number(top.sentences) + ")";
    }
    out += "  " + std::to_string(top.line) + ": " + Percent(top.draw_share) + " of draws, " + share +
           "  " + std::string(top.text) + "\n";
  }
  WriteText(stdout, out, false);
  return std::fflush(stdout) == 0 ? kOk : kFailed;
}

}  // namespace jacassine::tool
