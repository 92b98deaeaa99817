#include "analysis/grammar_figures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/sampling.hpp"
#include "generator/finish.hpp"

namespace jacassine::tool::analysis {
namespace {

GrammarStats StatsOf(const std::string& text) {
  generator::Grammar grammar;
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

TEST(Stats, ACycleThatNeverFinishesIsInfiniteToo) {
  // The saver expands such a rule until its guard stops it: no count, no depth holds.
  for (const char* text : {"[Phrase]\n [Phrase]\n;", "[Phrase]\n [A]\n \"x\"\n[A]\n [A]\n;"}) {
    GrammarStats s = StatsOf(text);
    EXPECT_TRUE(s.infinite) << text;
    EXPECT_FALSE(s.deepest.has_value()) << text;
    EXPECT_TRUE(s.top[0].infinite) << text;
  }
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

TEST(SampleSentences, CountsShapesWordsAndPairsOverTheSentencesSampleDraws) {
  generator::Grammar grammar;
  // Line 3 repeats line 2, so that shape has two draws in three; "chat" is in one sentence in
  // two, "Rouge" in every one, whatever its case.
  grammar.Load(
      "[Phrase]\n [A]+\" rouge.\"\n [A]+\" rouge.\"\n \"Rouge \"+[A]+\" ?\"\n"
      "[A]\n \"le chat\"\n \"un loup\"\n;");
  Model model(grammar);
  base::Prng random(3);
  SampleFigures f = SampleSentences(model, 2000, random, 3);

  base::Prng same(3);  // the sentences themselves are those `sample` prints for the seed
  std::vector<std::string> drawn;
  for (int i = 0; i < 2000; ++i) drawn.push_back(generator::MakeSentence(grammar, same));
  std::uint64_t chats = 0;
  for (const std::string& s : drawn) chats += s.find("chat") != std::string::npos;

  EXPECT_EQ(f.sentences, 2000u);
  EXPECT_EQ(f.distinct, 4u);
  ASSERT_EQ(f.shapes.size(), 2u);
  EXPECT_EQ(f.shapes[0].lines, (std::vector<std::size_t>{2, 3}));
  EXPECT_NEAR(static_cast<double>(f.shapes[0].draw_share), 2.0 / 3, 1e-12);
  EXPECT_NEAR(static_cast<double>(f.shapes[0].sentences) / 2000, 2.0 / 3, 0.04);
  EXPECT_EQ(f.shapes[0].sentences + f.shapes[1].sentences, 2000u);
  EXPECT_EQ(f.shapes[1].text, "\"Rouge \"+[A]+\" ?\"");

  ASSERT_EQ(f.words.size(), 3u);  // "le", "un" are too short to be listed
  EXPECT_EQ(f.words[0].text, "rouge");
  EXPECT_EQ(f.words[0].count, 2000u);
  EXPECT_EQ(f.words[0].sentences, 2000u);
  const Frequent& chat = f.words[1].text == "chat" ? f.words[1] : f.words[2];
  EXPECT_EQ(chat.text, "chat");
  EXPECT_EQ(chat.count, chats);
  ASSERT_EQ(f.pairs.size(), 3u);
  EXPECT_TRUE(f.pairs[0].text == "le chat" || f.pairs[0].text == "un loup") << f.pairs[0].text;
}

// Only a word that comes twice in the same sentence is listed, in whatever case: "loup" twice in
// one sentence in two, "chat" twice in the others and never listed for its one "Chat" elsewhere.
TEST(SampleSentences, ListsTheWordsThatComeTwiceInOneSentence) {
  generator::Grammar grammar;
  grammar.Load("[Phrase]\n \"Chat, \"+[A]+\".\"\n[A]\n \"loup et loup\"\n \"le chat\"\n;");
  Model model(grammar);
  base::Prng random(5);
  SampleFigures f = SampleSentences(model, 1000, random, 5);

  ASSERT_EQ(f.repeated.size(), 2u);
  std::uint64_t wolves = 0;
  for (const Frequent& r : f.repeated) {
    if (r.text == "loup") wolves = r.sentences;
  }
  EXPECT_NEAR(static_cast<double>(wolves) / 1000, 0.5, 0.06);
  for (const Frequent& r : f.repeated) {
    EXPECT_EQ(r.count, 2 * r.sentences) << r.text;
    EXPECT_EQ(r.sentences, r.text == "loup" ? wolves : 1000 - wolves) << r.text;
  }
}

TEST(SampleSentences, WordsAreLettersDigitsAndInnerHyphensWithTheirApostrophe) {
  std::vector<std::string_view> words;
  SplitWords(
      "l'orang-outan d\x92\xE9t\xE9, 12 -- x- ?\xA0\xAB\x9C"
      "uf\xBB",
      words);
  EXPECT_EQ(words,
            (std::vector<std::string_view>{"l'", "orang-outan", "d\x92", "\xE9t\xE9", "12", "x",
                                           "\x9C"
                                           "uf"}));
}

}  // namespace
}  // namespace jacassine::tool::analysis
