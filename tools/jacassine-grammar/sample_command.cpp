// sample: sentences drawn exactly as the saver draws them; with --shown, as its label shows them.
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/mnemonic.hpp"
#include "base/cp1252.hpp"
#include "base/errors.hpp"
#include "base/random.hpp"
#include "commands.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"
#include "generator/grammar.hpp"

namespace jacassine::tool {

int Sample(Args args) {
  const auto read = ReadGrammarArgs("sample", args, {"--raw", "--shown"}, {"-n", "--seed"});
  if (!read) return kUsage;
  const std::uint64_t count = read->Number("-n").value_or(1);
  const std::optional<std::uint64_t> seed = read->Number("--seed");
  const bool raw = read->Has("--raw");
  const bool shown = read->Has("--shown");

  generator::Grammar grammar;
  // The saver opens its grammar by full path, and its error names that path.
  generator::LoadGrammar(grammar, AbsolutePath(read->file));
  base::Prng random(seed ? *seed : base::ClockSeed());

  std::string buffer;
  std::string sentence;
  auto flush = [&buffer] {
    std::fwrite(buffer.data(), 1, buffer.size(), stdout);
    buffer.clear();
  };
  for (std::uint64_t n = 0; n < count; ++n) {
    sentence.clear();
    try {
      generator::ExpandRuleInto(grammar, generator::kStartRule, random, sentence);
    } catch (const base::Error& e) {
      flush();  // the sentences drawn before the failing one still go out
      std::fflush(stdout);
      ReportError(e.what());
      return kFailed;
    }
    generator::FinishSentence(sentence);
    if (shown) sentence = analysis::ShownText(sentence);
    sentence += '\n';
    if (raw) {
      buffer += sentence;  // not through ?:, which would copy the sentence first
    } else {
      buffer += base::cp1252::ToUtf8(sentence);
    }
    if (buffer.size() >= (1u << 16)) flush();
  }
  flush();
  return std::fflush(stdout) == 0 ? kOk : kFailed;
}

}  // namespace jacassine::tool
