// MakeSentence per second on the shipped grammar and on made-up grammars of 1,000 and 100,000
// rules: the rate must not fall as rules grow, since lookups go through an index.
#include <benchmark/benchmark.h>

#include "base/random.hpp"
#include "bench_grammars.hpp"
#include "generator/finish.hpp"
#include "generator/grammar.hpp"

namespace jacassine::bench {
namespace {

void RunMakeSentence(benchmark::State& state, const generator::Grammar& grammar) {
  base::Prng random(1);
  std::size_t bytes = 0;
  // Rules compiled first.
  for (int warm = 0; warm < 100'000; ++warm) generator::MakeSentence(grammar, random);
  for (auto _ : state) {
    std::string sentence = generator::MakeSentence(grammar, random);
    bytes += sentence.size();
    benchmark::DoNotOptimize(sentence);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes/sentence"] =
      static_cast<double>(bytes) /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_MakeSentenceStarter(benchmark::State& state) {
  generator::Grammar grammar;
  generator::LoadGrammar(grammar, JACASSINE_SAMPLE_GRAMMAR);
  RunMakeSentence(state, grammar);
}
BENCHMARK(BM_MakeSentenceStarter)->Name("MakeSentence/Starter");

void BM_MakeSentenceRules(benchmark::State& state) {
  generator::Grammar grammar;
  grammar.Load(ExpansionGrammar(static_cast<std::size_t>(state.range(0))));
  RunMakeSentence(state, grammar);
}
BENCHMARK(BM_MakeSentenceRules)->Name("MakeSentence/Rules")->Arg(1'000)->Arg(10'000)->Arg(100'000);

}  // namespace
}  // namespace jacassine::bench
