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
  std::optional<std::string_view> file;
  std::uint64_t count = 1;
  std::optional<std::uint64_t> seed;
  bool raw = false;
  bool shown = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--raw") {
      raw = true;
    } else if (arg == "--shown") {
      shown = true;
    } else if (arg == "-n" || arg == "--seed") {
      if (i + 1 == args.size()) return UsageError(std::string(arg) + " needs a number");
      auto value = ParseNumber(args[++i]);
      if (!value) return UsageError("not a number: '" + std::string(args[i]) + "'");
      (arg == "-n" ? count : seed.emplace()) = *value;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return UsageError("unknown option '" + std::string(arg) + "'");
    } else if (file) {
      return UsageError("sample takes one grammar file");
    } else {
      file = arg;
    }
  }
  if (!file) return UsageError("sample needs a grammar file");

  generator::Grammar grammar;
  // The saver opens its grammar by full path, and its error names that path.
  generator::LoadGrammar(grammar, AbsolutePath(*file));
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
