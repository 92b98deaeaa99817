// Byte-level checks. A file that is UTF-8 throughout is converted to Windows-1252 on load, so only
// what the code page cannot hold goes wrong there; any other file is read as Windows-1252 as it
// is, so bytes the code page leaves undefined, control characters, and UTF-8 text that one stray
// byte keeps from being read as such all reach the screen as they are.
#include <cstdio>
#include <optional>

#include "analysis/diagnostics.hpp"
#include "base/cp1252.hpp"

namespace jacassine::tool::analysis {
namespace {

std::string Hex(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", c);
  return text;
}

std::string CodePoint(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

// The narrow and other fixed-width spaces French typography asks for.
bool SpaceLike(char32_t cp) noexcept {
  return (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F;
}

bool Undefined(unsigned char c) noexcept {
  return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Where a file that is not UTF-8 throughout still mostly is: its first byte that is no UTF-8, when
// the file holds at least as many well-formed sequences of two bytes or more as such bytes.
std::optional<std::size_t> StrayInUtf8(std::string_view text) noexcept {
  std::size_t sequences = 0;
  std::size_t stray = 0;
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    std::size_t length = base::cp1252::DecodeUtf8(text, i, cp);
    if (length == 0) {
      if (!first) first = i;
      ++stray;
      ++i;
      continue;
    }
    sequences += length > 1;
    i += length;
  }
  if (sequences == 0 || stray > sequences) return std::nullopt;
  return first;
}

}  // namespace

void CheckBytes(std::string_view bytes, Diagnostics& out) {
  std::size_t nul = bytes.find('\0');
  std::string_view text = bytes.substr(0, nul);
  const bool utf8 = base::cp1252::IsUtf8Text(text);
  const std::optional<std::size_t> stray = utf8 ? std::nullopt : StrayInUtf8(text);

  std::size_t line = 1;
  bool control_seen = false;  // one diagnostic of each kind per line is enough
  bool undefined_seen = false;
  bool unmapped_seen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      control_seen = undefined_seen = unmapped_seen = false;
      continue;
    }
    if (stray && i == *stray) {
      out.push_back(
          {line, Severity::kWarning,
           "byte " + Hex(c) +
               " is no UTF-8, so the whole file, UTF-8 elsewhere, is read "
               "as Windows-1252: each accented letter would show as two wrong characters; "
               "save the file as UTF-8 throughout"});
    }
    if ((c < 0x20 || c == 0x7F) && !control_seen) {
      control_seen = true;
      out.push_back({line, Severity::kWarning,
                     "control character " + Hex(c) +
                         (c == '\t' ? " (a tab; only a space begins an alternative)" : "")});
    } else if (utf8 && c >= 0x80) {
      char32_t cp = 0;
      const std::size_t length = base::cp1252::DecodeUtf8(text, i, cp);
      const bool mark = i == 0 && text.starts_with(base::cp1252::kByteOrderMark);
      if (!mark && base::cp1252::ByteOf(cp) < 0 && !unmapped_seen) {
        unmapped_seen = true;
        out.push_back({line, Severity::kError,
                       "character " + CodePoint(cp) +
                           " has no Windows-1252 form, the code page the saver shows text in: it "
                           "shows as '?'" +
                           (SpaceLike(cp) ? " (the no-break space U+00A0 has one)" : "")});
      }
      i += length - 1;
    } else if (!utf8 && i == 0 && text.starts_with(base::cp1252::kByteOrderMark)) {
      out.push_back({line, Severity::kWarning,
                     "UTF-8 byte order mark in a file that is not UTF-8 throughout: it is read as "
                     "three characters of Windows-1252"});
      i += base::cp1252::kByteOrderMark.size() - 1;
    } else if (!utf8 && Undefined(c) && !undefined_seen) {
      undefined_seen = true;
      out.push_back(
          {line, Severity::kWarning, "byte " + Hex(c) + " is not a character in Windows-1252"});
    }
  }
  if (nul != std::string_view::npos) {
    out.push_back({line, Severity::kWarning, "NUL byte: the saver stops reading the file here"});
  }
}

}  // namespace jacassine::tool::analysis
