/*
 * Runs ParseInteger over a table of texts, each paired with the number it must give or with
 * nullopt when the whole text is to be refused.
 */
#include "settings/integer_text.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace jacassine::settings {
namespace {

// Blanks may lead but not trail, and one sign may come before either notation. Decimal must fit 32
// signed bits, so 2147483648 is refused, while up to eight hexadecimal digits are taken as a bit
// pattern: $FFFFFFFF gives -1.
TEST(ParseInteger, DecimalHexadecimalSignsAndLimits) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},
      {"0005000", 5000},
      {"   42", 42},
      {"+7", 7},
      {"-12", -12},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x1388", 5000},
      {"0X1f", 31},
      {"$FF00", 65280},
      {"$7FFFFFFF", INT_MAX},
      {"$FFFFFFFF", -1},
      {"0x80000000", INT_MIN},
      {"-$10", -16},
      {"-0x10", -16},
      {" $0000000A", 10},
      {"$123456789", std::nullopt},  // nine digits
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"0xG", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"12 ", std::nullopt},
      {"1 2", std::nullopt},
      {"12abc", std::nullopt},
      {"abc", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const Case& c : cases) {
    // The quotes make an empty or blank text visible in a failure.
    EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace jacassine::settings
