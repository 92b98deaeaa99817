#include "base/cp1252.hpp"

#include <gtest/gtest.h>

namespace jacassine::base::cp1252 {
namespace {

TEST(Cp1252, CapitalsOfEveryLowerCaseLetter) {
  struct Case {
    unsigned char lower, upper;
  };
  for (Case c : {Case{'a', 'A'},
                 {'z', 'Z'},
                 {0xE0, 0xC0} /* à */,
                 {0xE9, 0xC9} /* é */,
                 {0xFE, 0xDE} /* þ */,
                 {0x9C, 0x8C} /* œ */,
                 {0x9A, 0x8A} /* š */,
                 {0x9E, 0x8E} /* ž */,
                 {0xFF, 0x9F} /* ÿ */}) {
    EXPECT_EQ(ToUpper(c.lower), c.upper) << int(c.lower);
    EXPECT_EQ(Fold(c.upper), Fold(c.lower)) << int(c.lower);
  }
  // Not letters with a capital: unchanged.
  for (unsigned char c : std::string_view("A1*'\xF7\xDF\xB5\xC9")) {  // ÷ ß µ É
    EXPECT_EQ(ToUpper(c), c) << int(c);
  }
  EXPECT_NE(Fold(0xF7), Fold(0xD7));  // ÷ and × stay apart
}

TEST(Cp1252, EqualityIgnoresCaseOfAccentedLetters) {
  EXPECT_TRUE(EqualsIgnoreCase("[Phrase]", "[PHRASE]"));
  EXPECT_TRUE(EqualsIgnoreCase("[\xC9t\xC9]", "[\xE9t\xE9]"));  // [ÉTÉ] and [été]
  EXPECT_TRUE(
      EqualsIgnoreCase("[\x8C"
                       "uvre]",
                       "[\x9C"
                       "uvre]"));                          // Œ and œ
  EXPECT_FALSE(EqualsIgnoreCase("[ete]", "[\xE9t\xE9]"));  // accents are not dropped
  EXPECT_FALSE(EqualsIgnoreCase("[Phrase]", "[Phrase] "));
}

TEST(Cp1252, Utf8RoundTripOfEveryByte) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
  EXPECT_EQ(ToUtf8("\xE9t\xE9 \x80 \x9C"), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xC5\x93");
}

TEST(Cp1252, Utf8ThatTheCodePageCannotHoldBecomesQuestionMarks) {
  EXPECT_EQ(FromUtf8("\xE2\x98\x83"), "?");        // a snowman
  EXPECT_EQ(FromUtf8("\xF0\x9F\x98\x80!"), "?!");  // an emoji
  EXPECT_EQ(FromUtf8("a\xC3"), "a?");              // cut sequence
  EXPECT_EQ(FromUtf8("\xC0\xAF"), "??");           // overlong "/"
  EXPECT_EQ(FromUtf8("\xED\xA0\x80"), "???");      // surrogate
  EXPECT_EQ(FromUtf8("\xE9t\xE9"), "?t?");         // Latin-1 bytes are not UTF-8
}

}  // namespace
}  // namespace jacassine::base::cp1252
