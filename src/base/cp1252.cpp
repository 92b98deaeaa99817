/*
 * Converts text between Windows-1252 and UTF-8 and maps letter case, using tables fixed at compile
 * time. Towards UTF-8, each byte becomes a code point and then one to three bytes. The other way,
 * Convert decodes a sequence, looks up its byte and writes '?' for whatever fails, without
 * reporting it; IsUtf8Text is the separate test that tells whether a text is well-formed.
 */
#include "base/cp1252.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace jacassine::base::cp1252 {
namespace {

// Unicode code points of bytes 0x80-0x9F; the others map to themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> fold{};
};

// Every byte starts out mapped to itself, so only letters that have both cases in the code page
// need a pair.
constexpr CaseTables MakeCaseTables() {
  CaseTables t;
  for (int c = 0; c < 256; ++c) {
    t.upper[c] = static_cast<unsigned char>(c);
    t.fold[c] = static_cast<unsigned char>(c);
  }
  auto pair = [&t](int lower, int capital) {
    t.upper[lower] = static_cast<unsigned char>(capital);
    t.fold[capital] = static_cast<unsigned char>(lower);
  };
  for (int c = 'a'; c <= 'z'; ++c) pair(c, c - 32);
  // Stops at 0xFE because 0xFF minus 32 is 0xDF, ß, which is not its capital; ÿ is paired with
  // 0x9F below.
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) pair(c, c - 32);  // ÷ and × are not letters
  }
  pair(0x9A, 0x8A);  // š Š
  pair(0x9C, 0x8C);  // œ Œ
  pair(0x9E, 0x8E);  // ž Ž
  pair(0xFF, 0x9F);  // ÿ Ÿ
  return t;
}

constexpr CaseTables kCase = MakeCaseTables();

// Three bytes are enough for the code points ToUtf8 passes, all below 0x10000: the euro sign,
// 0x20AC, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Whether the eight bytes at `p` are all below 0x80.
bool Ascii8(const char* p) noexcept {
  std::uint64_t word;
  // Copied because `p` may not be aligned for a 64-bit read.
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ULL) == 0;
}

// Converts from `text` into `out`, which may be the same buffer: the output is never longer.
std::size_t Convert(std::string_view text, char* out) noexcept {
  // Each step reads at least one byte and writes exactly one, after decoding, so `w` never
  // overtakes `i` and converting in place overwrites no unread input.
  std::size_t w = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, i, cp);
    if (length == 0) {
      out[w++] = '?';
      // Skips only the offending byte, so what follows is still read: C3 followed by "A" gives
      // "?A".
      ++i;
      continue;
    }
    const int byte = ByteOf(cp);
    out[w++] = static_cast<char>(byte < 0 ? '?' : byte);
    i += length;
  }
  return w;
}

}  // namespace

unsigned char ToUpper(unsigned char c) noexcept { return kCase.upper[c]; }

unsigned char Fold(unsigned char c) noexcept { return kCase.fold[c]; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
  // One byte is one character here, so texts of different lengths cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (kCase.fold[static_cast<unsigned char>(a[i])] !=
        kCase.fold[static_cast<unsigned char>(b[i])])
      return false;
  }
  return true;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      AppendUtf8(out, c < 0xA0 ? kHigh[c - 0x80] : c);
    }
  }
  return out;
}

// `at` must be inside the text. Returns the sequence's length, or 0 when it is malformed or cut
// short, and then `code_point` is left untouched.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& code_point) noexcept {
  auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) {
    code_point = c;
    return 1;
  }
  // Length of the sequence from its lead byte; 0 for a byte that cannot start one.
  std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                       : c >= 0xE0 && c <= 0xEF ? 3
                       : c >= 0xF0 && c <= 0xF4 ? 4
                                                : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // Keeps the lead byte's payload bits; each continuation byte adds six more. For C3 A9, 3 shifted
  // left by six plus 0x29 gives 0xE9, é.
  char32_t cp = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < length; ++k) {
    auto cc = static_cast<unsigned char>(text[at + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not characters.
  if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
    return 0;
  }
  code_point = cp;
  return length;
}

int ByteOf(char32_t cp) noexcept {
  // Code points 0x80 to 0x9F do not pass straight through: U+0081 is found in the table as itself,
  // but U+0080 is not there and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string FromUtf8(std::string_view text) {
  std::string out(text.size(), '\0');
  out.resize(Convert(text, out.data()));
  return out;
}

bool IsUtf8Text(std::string_view text) noexcept {
  bool high = false;
  for (std::size_t i = 0; i < text.size();) {
    // Most of a grammar is ASCII: pass over it eight bytes at a time.
    while (i + 8 <= text.size() && Ascii8(text.data() + i)) i += 8;
    // The fast loop may have reached the end, where DecodeUtf8 would read past the text.
    if (i == text.size()) break;
    char32_t cp;
    const std::size_t length = DecodeUtf8(text, i, cp);
    if (length == 0) return false;
    high = high || length > 1;
    i += length;
  }
  // Plain ASCII and empty text give false: they are the same bytes in both encodings, so there is
  // nothing to convert.
  return high;
}

void Utf8ToCp1252InPlace(std::string& text) {
  std::string_view all = text;
  std::size_t skip = all.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  // `all` views the string's own buffer, so the string may shrink only once Convert has finished,
  // as it has when resize receives the length.
  text.resize(Convert(all.substr(skip), text.data()));
}

}  // namespace jacassine::base::cp1252
