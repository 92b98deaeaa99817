/*
 * Loads a grammar, builds its Model and steps four checks down the file together, so that findings
 * reach the sink line by line. The list form of CheckGrammar collects what the sink form reports,
 * and FormatDiagnostic turns one finding into text.
 */
#include "analysis/diagnostics.hpp"

#include <algorithm>

#include "base/cp1252.hpp"

namespace jacassine::tool::analysis {

bool CheckGrammar(std::string_view bytes, const Sink& out) {
  // Must outlive the model, which keeps a reference to it, hence the order of declaration.
  generator::Grammar grammar;
  grammar.Load(std::string(bytes));
  Model model(grammar);
  SourceFacts facts{base::cp1252::IsUtf8Text(bytes.substr(0, bytes.find('\0'))),
                    ReplacedCharacters(bytes)};
  std::unique_ptr<LineCheck> checks[] = {MakeByteCheck(bytes), MakeRuleCheck(model),
                                         MakeLineKindCheck(model), MakeItemCheck(model, facts)};
  bool error = false;
  const Sink counted = [&](const Diagnostic& d) {
    error = error || d.severity == Severity::kError;
    out(d);
  };
  bool more = true;
  for (std::size_t line = 1; more; ++line) {
    more = false;
    // Through stands before "|| more" on purpose: the other way round, the first check with work
    // left would keep the later ones from seeing this line.
    for (auto& check : checks) more = check->Through(line, counted) || more;
  }
  return error;
}

Diagnostics CheckGrammar(std::string_view bytes) {
  Diagnostics all;
  CheckGrammar(bytes, [&all](const Diagnostic& d) { all.push_back(d); });
  return all;
}

std::string FormatDiagnostic(std::string_view file, const Diagnostic& diagnostic) {
  std::string text(file);
  text += ':' + std::to_string(diagnostic.line) + ": ";
  text += diagnostic.severity == Severity::kError ? "error: " : "warning: ";
  text += diagnostic.message;
  return text;
}

bool HasError(const Diagnostics& diagnostics) noexcept {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::kError; });
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace jacassine::tool::analysis
