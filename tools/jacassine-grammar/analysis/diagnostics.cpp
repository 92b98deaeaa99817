#include "analysis/diagnostics.hpp"

#include <algorithm>

namespace jacassine::tool::analysis {

Diagnostics CheckGrammar(std::string_view bytes) {
  Diagnostics out;
  CheckBytes(bytes, out);
  generator::Grammar grammar;
  grammar.Load(std::string(bytes));
  Model model(grammar);
  CheckRules(model, out);
  CheckItems(model, out);
  std::stable_sort(out.begin(), out.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return out;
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
