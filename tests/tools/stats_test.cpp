#include "analysis/stats.hpp"

#include <gtest/gtest.h>

#include <string>

namespace jacassine::analysis {
namespace {

GrammarStats StatsOf(const std::string& text) {
  Grammar grammar;
  grammar.Load(text);
  return ComputeStats(Model(grammar));
}

TEST(Stats, CountsDerivationsDepthAndSharesOfTheStartRule) {
  GrammarStats s = StatsOf(
      "[Phrase]\n [A]+\" \"+[B]\n \"x\"+[Missing]\n[A]\n \"a\"\n \"b\"\n[B]\n [a]\n \"c\"\n"
      "[Lost]\n \"l\"\n[b]\n \"dead\"\n;");
  EXPECT_EQ(s.rules, 4u);  // the second [B] is never found
  EXPECT_EQ(s.alternatives, 7u);
  EXPECT_EQ(s.reachable, 3u);
  EXPECT_FALSE(s.infinite);
  EXPECT_EQ(s.sentences.ToString(), "7");  // 2 * 3 + 1, "**erreur**" counting as one text
  EXPECT_EQ(s.deepest, 3u);                // [Phrase] > [B] > [A]
  ASSERT_EQ(s.top.size(), 2u);
  EXPECT_EQ(s.top[0].line, 2u);
  EXPECT_EQ(s.top[0].sentences.ToString(), "6");
  EXPECT_DOUBLE_EQ(static_cast<double>(s.top[1].draw_share), 0.5);
  EXPECT_NEAR(static_cast<double>(s.top[0].sentences.DividedBy(s.sentences)), 6.0 / 7, 1e-12);
}

TEST(Stats, ARecursiveReachableRuleMakesTheCountInfinite) {
  GrammarStats s = StatsOf("[Phrase]\n [A]\n \"z\"\n[A]\n \"x\"\n \"y\"+[B]\n[B]\n [A]\n;");
  EXPECT_TRUE(s.infinite);
  EXPECT_TRUE(s.recursive_rule == "[A]" || s.recursive_rule == "[B]") << s.recursive_rule;
  EXPECT_FALSE(s.deepest.has_value());
  EXPECT_TRUE(s.top[0].infinite);
  EXPECT_FALSE(s.top[1].infinite);
  EXPECT_EQ(s.top[1].sentences.ToString(), "1");
}

TEST(Stats, PathsThatNeverFinishAreNotCounted) {
  GrammarStats s = StatsOf("[Phrase]\n [A]\n \"x\"\n[A]\n [A]\n;");
  EXPECT_FALSE(s.infinite);
  EXPECT_EQ(s.sentences.ToString(), "1");
}

TEST(Stats, CountsBeyondSixtyFourBitsAreExact) {
  // 40 rules of 10 alternatives side by side: 10^40 sentences.
  std::string text = "[Phrase]\n ";
  std::string rules;
  for (int r = 0; r < 40; ++r) {
    text += (r ? "+[R" : "[R") + std::to_string(r) + "]";
    rules += "[R" + std::to_string(r) + "]\n";
    for (int a = 0; a < 10; ++a) rules += " \"" + std::to_string(a) + "\"\n";
  }
  GrammarStats s = StatsOf(text + "\n" + rules + ";");
  EXPECT_EQ(s.sentences.ToString(), "1" + std::string(40, '0'));
  EXPECT_EQ(s.deepest, 2u);
}

TEST(Stats, LongChainsOfRulesNeedNoDeepStack) {
  constexpr int kRules = 100'000;
  std::string text = "[Phrase]\n [R1]\n";
  for (int r = 1; r < kRules; ++r) {
    text += "[R" + std::to_string(r) + "]\n [R" + std::to_string(r + 1) + "]\n \"x\"\n";
  }
  text += "[R" + std::to_string(kRules) + "]\n \"end\"\n;";
  GrammarStats s = StatsOf(text);
  EXPECT_EQ(s.sentences.ToString(), std::to_string(kRules));
  EXPECT_EQ(s.deepest, static_cast<std::size_t>(kRules) + 1);
}

TEST(Stats, NoStartRule) {
  GrammarStats s = StatsOf("[A]\n \"x\"\n;");
  EXPECT_FALSE(s.has_start);
  EXPECT_EQ(s.rules, 1u);
}

}  // namespace
}  // namespace jacassine::analysis
