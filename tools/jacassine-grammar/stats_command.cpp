// stats: how big a grammar is and how its sentences spread over the start rule's alternatives;
// with --sample, what a reader meets over that many drawn sentences.
#include <cstdio>
#include <string>

#include "analysis/grammar_figures.hpp"
#include "analysis/sampling.hpp"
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

std::string SampledPercent(std::uint64_t part, std::uint64_t whole) {
  return Percent(whole == 0 ? 0 : static_cast<long double>(part) / static_cast<long double>(whole));
}

void AppendFrequent(std::string& out, const std::vector<analysis::Frequent>& list,
                    std::uint64_t sentences) {
  for (const analysis::Frequent& f : list) {
    char count[32];
    std::snprintf(count, sizeof count, "%8llu", static_cast<unsigned long long>(f.count));
    out += std::string("  ") + count + "  in " + SampledPercent(f.sentences, sentences) +
           " of sentences  " + f.text + "\n";
  }
}

std::string SampleReport(const analysis::SampleFigures& f) {
  const std::string start(generator::kStartRule);
  std::string out;
  out += "sampled sentences: " + std::to_string(f.sentences) +
         ", different: " + std::to_string(f.distinct) + " (" +
         SampledPercent(f.distinct, f.sentences) + ")\n";
  out += start + " shapes (share of sampled sentences, share of draws, lines: text):\n";
  for (const analysis::Shape& shape : f.shapes) {
    std::string lines;
    for (std::size_t line : shape.lines) {
      if (!lines.empty()) lines += ',';
      lines += std::to_string(line);
    }
    out += "  " + SampledPercent(shape.sentences, f.sentences) + "  " + Percent(shape.draw_share) +
           "  " + lines + ": " + shape.text + "\n";
  }
  out += "most frequent words of four letters or more (occurrences, sentences that hold one):\n";
  AppendFrequent(out, f.words, f.sentences);
  out += "most frequent word pairs, one of four letters or more:\n";
  AppendFrequent(out, f.pairs, f.sentences);
  out += "words of four letters or more twice in one sentence (occurrences there, sentences):\n";
  AppendFrequent(out, f.repeated, f.sentences);
  return out;
}

}  // namespace

int Stats(Args args) {
  const auto read = ReadGrammarArgs("stats", args, {}, {"--sample", "--seed", "--top"});
  if (!read) return kUsage;
  const std::optional<std::uint64_t> sample = read->Number("--sample");
  const std::optional<std::uint64_t> seed = read->Number("--seed");
  const std::uint64_t most = read->Number("--top").value_or(kDefaultTop);  // words and pairs listed
  if ((seed || most != kDefaultTop) && !sample) {
    return UsageError("--seed and --top go with --sample");
  }
  generator::Grammar grammar;
  generator::LoadGrammar(grammar, AbsolutePath(read->file));
  analysis::Model model(grammar);
  analysis::GrammarStats stats = analysis::ComputeStats(model);
  const std::string start(generator::kStartRule);

  std::string out;
  out += "rules: " + std::to_string(stats.rules) + "\n";
  out += "alternatives: " + std::to_string(stats.alternatives) + "\n";
  if (!stats.has_start) {
    out += "no " + start + " header: every sentence is \"" + std::string(generator::kErrorText) +
           "\"\n";
    WriteText(stdout, out, false);
    return kFailed;
  }
  out += "rules reachable from " + start + ": " + std::to_string(stats.reachable) + "\n";
  out += "raw sentences (derivations): " +
         (stats.infinite ? "infinite (" + std::string(stats.recursive_rule) +
                               ", for one, can refer back to itself)"
                         : Number(stats.sentences)) +
         "\n";
  out +=
      "deepest derivation: " +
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
    out += "  " + std::to_string(top.line) + ": " + Percent(top.draw_share) + " of draws, " +
           share + "  " + std::string(top.text) + "\n";
  }
  if (sample) {
    base::Prng random(seed ? *seed : base::ClockSeed());
    WriteText(stdout, out, false);  // the figures so far, in case a draw fails
    out = SampleReport(analysis::SampleSentences(model, *sample, random, most));
  }
  WriteText(stdout, out, false);
  return std::fflush(stdout) == 0 ? kOk : kFailed;
}

}  // namespace jacassine::tool
