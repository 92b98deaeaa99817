/*
 * Converts text to a signed 32-bit integer in one pass: spaces, sign, base prefix, then digits,
 * each stage moving the index on for the next.
 */
#include "settings/integer_text.hpp"

namespace jacassine::settings {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    i += 1;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  std::string_view digits = text.substr(i);
  // A sign or a prefix with no digits after it, such as "-" or "0x", ends here.
  if (digits.empty()) return std::nullopt;

  if (hex) {
    // Eight digits fill 32 bits, so the shift below never loses any.
    if (digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      value = value << 4 | static_cast<std::uint32_t>(d);
    }
    // Unsigned negation wraps: "-$1" gives 0xFFFFFFFF, which is -1.
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
  }

  // Decimal: the magnitude may reach 2^31 only when negative.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so `value` stays far from overflowing 64 bits.
    if (value > limit) return std::nullopt;
  }
  // Negated in 64 bits, because 2147483648 has no positive 32-bit form.
  if (negative) return static_cast<std::int32_t>(0 - static_cast<std::int64_t>(value));
  return static_cast<std::int32_t>(value);
}

}  // namespace jacassine::settings
