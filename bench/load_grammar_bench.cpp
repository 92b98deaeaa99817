// LoadGrammar in MB/s on 1 MB and 12 MB files (the reader refuses more than 16 MB), half their
// lines comments: the two rates must be about the same, since loading is linear in the file's size.
// The same grammar in UTF-8 shows what the check and the conversion to Windows-1252 cost.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "base/cp1252.hpp"
#include "bench_grammars.hpp"
#include "generator/grammar.hpp"

namespace jacassine::bench {
namespace {

void Load(benchmark::State& state, bool utf8) {
  const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
  const std::string text = utf8 ? base::cp1252::ToUtf8(CommentedGrammar(megabytes << 20))
                                : CommentedGrammar(megabytes << 20);
  const std::string path = WriteTempFile(
      "jacassine-bench-" + std::to_string(megabytes) + "mb" + (utf8 ? "-utf8" : "") + ".gra", text);
  generator::Grammar grammar;
  for (auto _ : state) {
    generator::LoadGrammar(grammar, path);
    benchmark::DoNotOptimize(grammar.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["lines kept"] = static_cast<double>(grammar.size());
  std::remove(path.c_str());
}
void BM_LoadGrammar(benchmark::State& state) { Load(state, false); }
void BM_LoadUtf8Grammar(benchmark::State& state) { Load(state, true); }
BENCHMARK(BM_LoadGrammar)->Name("LoadGrammar/MB")->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUtf8Grammar)
    ->Name("LoadGrammar/UTF-8/MB")
    ->Arg(1)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jacassine::bench
