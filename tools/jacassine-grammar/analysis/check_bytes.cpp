// Byte-level checks: the file is read as Windows-1252 without any conversion, so bytes the code
// page leaves undefined, control characters and UTF-8 text all reach the screen as they are.
#include <cstdio>

#include "analysis/check.hpp"

namespace jacassine::analysis {
namespace {

std::string Hex(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", c);
  return text;
}

bool Undefined(unsigned char c) noexcept {
  return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// The length of the well-formed UTF-8 sequence of two bytes or more at `at`, or 0.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t at) noexcept {
  auto c = static_cast<unsigned char>(bytes[at]);
  std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (length == 0 || at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// True when every byte above 0x7F belongs to a well-formed UTF-8 sequence and there is one; sets
// `first` to its offset.
bool LooksLikeUtf8(std::string_view bytes, std::size_t& first) noexcept {
  bool any = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = Utf8Sequence(bytes, i);
    if (length == 0) return false;
    if (!any) first = i;
    any = true;
    i += length;
  }
  return any;
}

}  // namespace

void CheckBytes(std::string_view bytes, Diagnostics& out) {
  std::size_t nul = bytes.find('\0');
  std::string_view text = bytes.substr(0, nul);
  std::size_t utf8_at = 0;
  const bool utf8 = LooksLikeUtf8(text, utf8_at);

  std::size_t line = 1;
  bool control_seen = false;  // one warning of each kind per line is enough
  bool undefined_seen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      control_seen = undefined_seen = false;
      continue;
    }
    if (utf8 && i == utf8_at) {
      out.push_back({line, Severity::kWarning,
                     "the file looks like UTF-8, but grammars are read as Windows-1252: each "
                     "accented letter would show as two wrong characters and break elision; save "
                     "the file as Windows-1252"});
    }
    if ((c < 0x20 || c == 0x7F) && !control_seen) {
      control_seen = true;
      out.push_back({line, Severity::kWarning,
                     "control character " + Hex(c) +
                         (c == '\t' ? " (a tab; only a space begins an alternative)" : "")});
    } else if (Undefined(c) && !utf8 && !undefined_seen) {
      undefined_seen = true;
      out.push_back({line, Severity::kWarning,
                     "byte " + Hex(c) + " is not a character in Windows-1252"});
    }
  }
  if (nul != std::string_view::npos) {
    out.push_back({line, Severity::kWarning,
                   "NUL byte: the saver stops reading the file here"});
  }
}

}  // namespace jacassine::analysis
