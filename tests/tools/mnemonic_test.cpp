/*
 * Runs one parameterized test over a table of texts, comparing what ShownText draws and which
 * offsets LoneAmpersands reports with the values written beside each text.
 */
#include "analysis/mnemonic.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace jacassine::tool::analysis {
namespace {

struct AmpersandCase {
  std::string text;
  std::string shown;              // as the label draws it
  std::vector<std::size_t> lone;  // offsets of the "&" that underline the next character
};
void PrintTo(const AmpersandCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Ampersands : public ::testing::TestWithParam<AmpersandCase> {};

TEST_P(Ampersands, ReadFromTheLeftAsTheLabelReadsThem) {
  const AmpersandCase& c = GetParam();
  EXPECT_EQ(ShownText(c.text), c.shown);
  EXPECT_EQ(LoneAmpersands(c.text), c.lone);
}

// Pairs are taken first: in "&&&a" offsets 0 and 1 make one drawn "&", so the lone one is at 2. A
// lone "&" at the end has nothing to underline, yet it is dropped and reported. Offsets count
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ampersands,
    ::testing::Values(AmpersandCase{"Le chat dort.", "Le chat dort.", {}},
                      AmpersandCase{"", "", {}}, AmpersandCase{"Tom && Jerry", "Tom & Jerry", {}},
                      AmpersandCase{"Tom & Jerry", "Tom  Jerry", {4}},
                      AmpersandCase{"&Fichier", "Fichier", {0}}, AmpersandCase{"&&&a", "&a", {2}},
                      AmpersandCase{"&&&&", "&&", {}}, AmpersandCase{"a&", "a", {1}},
                      AmpersandCase{"&\xE9t\xE9 &&&", "\xE9t\xE9 &", {0, 7}}));

}  // namespace
}  // namespace jacassine::tool::analysis
