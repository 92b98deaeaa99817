// Byte-level checks. A file that is UTF-8 throughout is converted to Windows-1252 on load, so only
// what the code page cannot hold goes wrong there; any other file is read as Windows-1252 as it
// is, so bytes the code page leaves undefined, control characters, and UTF-8 text in a file that
// is not UTF-8 throughout all reach the screen as they are.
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

// A well-formed UTF-8 sequence that Windows-1252 French text practically never holds by chance:
// two bytes (a capital or Â Ã followed by a symbol), or led by 0xE2 (â followed by a symbol: the
// UTF-8 quotes, dashes, spaces and €) or 0xF0 (emoji). Other leads of three bytes are French
// letters (é, è, à...) that a no-break space and » can follow in Windows-1252, and these count
// only as a UTF-8 file's own.
bool Telltale(unsigned char lead, std::size_t length) noexcept {
  return length == 2 || lead == 0xE2 || lead == 0xF0;
}

// How a file that is not UTF-8 throughout mixes the two encodings.
struct Mix {
  std::size_t sequences = 0;  // well-formed sequences of two bytes or more
  std::size_t stray = 0;      // bytes that are no UTF-8
  std::optional<std::size_t> first_stray;
  std::optional<std::size_t> first_telltale;
};

Mix FindMix(std::string_view text) noexcept {
  Mix mix;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    const std::size_t length = base::cp1252::DecodeUtf8(text, i, cp);
    if (length == 0) {
      if (!mix.first_stray) mix.first_stray = i;
      ++mix.stray;
      ++i;
      continue;
    }
    if (length > 1) {
      ++mix.sequences;
      if (!mix.first_telltale && Telltale(static_cast<unsigned char>(text[i]), length))
        mix.first_telltale = i;
    }
    i += length;
  }
  return mix;
}

class ByteCheck : public LineCheck {
 public:
  explicit ByteCheck(std::string_view bytes)
      : nul_(bytes.find('\0')),
        text_(bytes.substr(0, nul_)),
        utf8_(base::cp1252::IsUtf8Text(text_)) {
    if (!utf8_) mix_ = FindMix(text_);
  }

  bool Through(std::size_t through, const Sink& out) override {
    while (i_ < text_.size() && line_ <= through) Step(out);
    if (i_ == text_.size() && line_ <= through && nul_ != std::string_view::npos) {
      out({line_, Severity::kWarning, "NUL byte: the saver stops reading the file here"});
      nul_ = std::string_view::npos;
    }
    return i_ < text_.size() || nul_ != std::string_view::npos;
  }

 private:
  void Step(const Sink& out) {
    auto c = static_cast<unsigned char>(text_[i_]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i_ + 1 < text_.size() && text_[i_ + 1] == '\n') ++i_;
      ++i_;
      ++line_;
      control_seen_ = undefined_seen_ = unmapped_seen_ = false;
      return;
    }
    if (!utf8_) MixedEncoding(c, out);
    if ((c < 0x20 || c == 0x7F) && !control_seen_) {
      control_seen_ = true;
      out({line_, Severity::kWarning,
           "control character " + Hex(c) +
               (c == '\t' ? " (a tab; only a space begins an alternative)" : "")});
    } else if (utf8_ && c >= 0x80) {
      char32_t cp = 0;
      const std::size_t length = base::cp1252::DecodeUtf8(text_, i_, cp);
      const bool mark = i_ == 0 && text_.starts_with(base::cp1252::kByteOrderMark);
      if (!mark && base::cp1252::ByteOf(cp) < 0 && !unmapped_seen_) {
        unmapped_seen_ = true;
        out({line_, Severity::kError,
             "character " + CodePoint(cp) +
                 " has no Windows-1252 form, the code page the saver shows text in: it "
                 "shows as '?'" +
                 (SpaceLike(cp) ? " (the no-break space U+00A0 has one)" : "")});
      }
      i_ += length - 1;
    } else if (!utf8_ && i_ == 0 && text_.starts_with(base::cp1252::kByteOrderMark)) {
      out({line_, Severity::kWarning,
           "UTF-8 byte order mark in a file that is not UTF-8 throughout: it is read as "
           "three characters of Windows-1252"});
      i_ += base::cp1252::kByteOrderMark.size() - 1;
    } else if (!utf8_ && Undefined(c) && !undefined_seen_) {
      undefined_seen_ = true;
      out({line_, Severity::kWarning, "byte " + Hex(c) + " is not a character in Windows-1252"});
    }
    ++i_;
  }

  // A file with UTF-8 in it that is not UTF-8 throughout is read as Windows-1252 as a whole: said
  // once, where the fewer of the two kinds first shows.
  void MixedEncoding(unsigned char c, const Sink& out) {
    auto counts = [this] {
      return " (the file holds " + std::to_string(mix_.sequences) + " UTF-8 characters and " +
             std::to_string(mix_.stray) + " bytes that are no UTF-8)";
    };
    if (mix_.first_stray && mix_.stray <= mix_.sequences && i_ == *mix_.first_stray) {
      out({line_, Severity::kWarning,
           "byte " + Hex(c) +
               " is no UTF-8, so the whole file, UTF-8 elsewhere, is read as Windows-1252: each "
               "accented letter would show as two wrong characters" +
               counts() + "; save the file as UTF-8 throughout"});
    } else if (mix_.first_telltale && mix_.stray > mix_.sequences && i_ == *mix_.first_telltale) {
      char32_t cp = 0;
      const std::size_t length = base::cp1252::DecodeUtf8(text_, i_, cp);
      out({line_, Severity::kWarning,
           "UTF-8 text (" + CodePoint(cp) + ") in a file that is not UTF-8 throughout: the file " +
               "is read as Windows-1252, so it shows as " + Quoted(text_.substr(i_, length)) +
               counts() + "; save the file in one encoding throughout"});
    }
  }

  std::size_t nul_;
  std::string_view text_;
  bool utf8_;
  Mix mix_;
  std::size_t i_ = 0;
  std::size_t line_ = 1;
  bool control_seen_ = false;  // one diagnostic of each kind per line is enough
  bool undefined_seen_ = false;
  bool unmapped_seen_ = false;
};

}  // namespace

std::unique_ptr<LineCheck> MakeByteCheck(std::string_view bytes) {
  return std::make_unique<ByteCheck>(bytes);
}

std::vector<std::size_t> ReplacedCharacters(std::string_view bytes) {
  std::vector<std::size_t> replaced;
  std::string_view text = bytes.substr(0, bytes.find('\0'));
  if (!base::cp1252::IsUtf8Text(text)) return replaced;
  std::size_t i =
      text.starts_with(base::cp1252::kByteOrderMark) ? base::cp1252::kByteOrderMark.size() : 0;
  for (std::size_t out = 0; i < text.size(); ++out) {
    char32_t cp = 0;
    const std::size_t length = base::cp1252::DecodeUtf8(text, i, cp);
    if (base::cp1252::ByteOf(cp) < 0) replaced.push_back(out);
    i += length;
  }
  return replaced;
}

}  // namespace jacassine::tool::analysis
