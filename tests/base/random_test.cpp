/*
 * Checks the generator from fixed seeds, so every run sees the same draws: their range, their
 * repeatability and their spread.
 */
#include "base/random.hpp"

#include <gtest/gtest.h>

#include <array>

namespace jacassine::base {
namespace {

TEST(Prng, DrawsStayInRangeAndEmptyRangesGiveZero) {
  Prng random(42);
  for (int n : {1, 2, 3, 7, 1000, 2147483647}) {
    for (int i = 0; i < 1000; ++i) {
      int k = random.Random(n);
      ASSERT_GE(k, 0);
      ASSERT_LT(k, n);
    }
  }
  EXPECT_EQ(random.Random(0), 0);
  EXPECT_EQ(random.Random(-5), 0);
}

TEST(Prng, SameSeedSameDrawsAndRoughlyUniform) {
  Prng a(7), b(7), c(8);
  bool differs = false;
  std::array<int, 6> counts{};
  for (int i = 0; i < 60000; ++i) {
    int x = a.Random(6);
    ASSERT_EQ(x, b.Random(6));
    differs |= x != c.Random(6);
    ++counts[static_cast<std::size_t>(x)];
  }
  EXPECT_TRUE(differs);
  // 60000 draws over 6 values average 10000 each; the standard deviation is about 91, so 500
  // leaves more than five of them.
  for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

}  // namespace
}  // namespace jacassine::base
