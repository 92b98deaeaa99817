// The checks behind `jacassine-grammar check`: what in a grammar file will show as an error, or
// very likely not as its author meant, when the saver reads it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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
using Sink = std::function<void(const Diagnostic&)>;

// Every diagnostic for the file's bytes, handed to `out` by line as it is found, so that no list
// of them grows with the file; true when one is an error.
bool CheckGrammar(std::string_view bytes, const Sink& out);
// The same, as a list.
Diagnostics CheckGrammar(std::string_view bytes);

// "FILE:LINE: error: MESSAGE" (or warning), the compiler convention editors jump to.
std::string FormatDiagnostic(std::string_view file, const Diagnostic& diagnostic);

bool HasError(const Diagnostics& diagnostics) noexcept;

// One part of CheckGrammar, walking down the file: Through(line, out) reports, in line order, what
// it finds on the lines up to `line` that it has not reported yet, and says whether anything is
// left to look at. CheckGrammar steps all the parts a line at a time, so the findings of a line
// come out together, the parts' in the order below.
class LineCheck {
 public:
  virtual ~LineCheck() = default;
  virtual bool Through(std::size_t line, const Sink& out) = 0;
};

// Bytes: encodings, control characters, NUL.
std::unique_ptr<LineCheck> MakeByteCheck(std::string_view bytes);
// Rules: the start rule, each header and where its alternatives end, comments among them.
std::unique_ptr<LineCheck> MakeRuleCheck(const Model& model);
// Lines that are neither alternatives nor headers anyone can name, and empty lines.
std::unique_ptr<LineCheck> MakeLineKindCheck(const Model& model);

// What the item checks need to know of the file beyond the list of lines.
struct SourceFacts {
  bool utf8 = false;  // read as UTF-8 and converted
  // Where, in the grammar's text, a "?" stands for a character Windows-1252 has no form for,
  // in increasing order.
  std::vector<std::size_t> replaced;
};
// Where a UTF-8 file's conversion puts a "?" for a character the code page lacks (none for a file
// read as Windows-1252).
std::vector<std::size_t> ReplacedCharacters(std::string_view bytes);
// Items: references, quotes, slash pairs, French spacing, "&".
std::unique_ptr<LineCheck> MakeItemCheck(const Model& model, const SourceFacts& facts);

// 'text', as messages quote grammar text.
std::string Quoted(std::string_view text);

}  // namespace jacassine::tool::analysis
