// The checks behind `jacassine-grammar check`: what in a grammar file will show as an error, or
// very likely not as its author meant, when the saver reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/model.hpp"

namespace jacassine::tool::analysis {

enum class Severity { kWarning, kError };

struct Diagnostic {
  std::size_t line;  // 1-based, in the file as written
  Severity severity;
  std::string message;  // English; quoted grammar text stays in Windows-1252

  bool operator==(const Diagnostic&) const = default;
};

using Diagnostics = std::vector<Diagnostic>;

// Every diagnostic for the file's bytes, by line.
Diagnostics CheckGrammar(std::string_view bytes);

// "FILE:LINE: error: MESSAGE" (or warning), the compiler convention editors jump to.
std::string FormatDiagnostic(std::string_view file, const Diagnostic& diagnostic);

bool HasError(const Diagnostics& diagnostics) noexcept;

// The parts of CheckGrammar, each adding to `out`.
void CheckBytes(std::string_view bytes, Diagnostics& out);
void CheckRules(const Model& model, Diagnostics& out);
void CheckItems(const Model& model, Diagnostics& out);

// 'text', as messages quote grammar text.
std::string Quoted(std::string_view text);

}  // namespace jacassine::tool::analysis
