// check: what in a grammar file will go wrong, or very likely not as meant, in the compiler
// convention editors jump to.
#include <string>

#include "analysis/diagnostics.hpp"
#include "commands.hpp"
#include "generator/grammar.hpp"

namespace jacassine::tool {

int Check(Args args) {
  const auto read = ReadGrammarArgs("check", args, {}, {});
  if (!read) return kUsage;
  std::string path(read->file);
  // Each finding goes out as it is found: a file of a million faults needs no list of them.
  const bool error = analysis::CheckGrammar(
      generator::ReadGrammarFile(AbsolutePath(path)), [&path](const analysis::Diagnostic& d) {
        // The path as given, in the shell's encoding; the message quotes the grammar's bytes.
        std::fputs(path.c_str(), stdout);
        WriteText(stdout, analysis::FormatDiagnostic("", d) + "\n", false);
      });
  return std::fflush(stdout) == 0 && !error ? kOk : kFailed;
}

}  // namespace jacassine::tool
