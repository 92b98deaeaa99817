// LoadGrammar in MB/s on 10 MB and 100 MB files, half their lines comments: the two rates must be
// about the same, since loading is linear in the file's size.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_grammars.hpp"
#include "generator/grammar.hpp"

namespace jacassine::bench {
namespace {

void BM_LoadGrammar(benchmark::State& state) {
  const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
  const std::string text = CommentedGrammar(megabytes << 20);
  const std::string path = WriteTempFile("jacassine-bench-" + std::to_string(megabytes) + "mb.gra", text);
  Grammar grammar;
  for (auto _ : state) {
    LoadGrammar(grammar, path);
    benchmark::DoNotOptimize(grammar.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["lines kept"] = static_cast<double>(grammar.size());
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadGrammar)->Name("LoadGrammar/MB")->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jacassine::bench
