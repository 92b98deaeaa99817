#include "generator/finish.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "support/elision_model.hpp"
#include "support/scripted_random.hpp"

namespace jacassine::generator {
namespace {

struct ElisionCase {
  std::string input;
  std::string expected;
};

void PrintTo(const ElisionCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class Elision : public ::testing::TestWithParam<ElisionCase> {};

TEST_P(Elision, Pass) {
  std::string s = GetParam().input;
  ApplyElision(s);
  EXPECT_EQ(s, GetParam().expected) << "input: " << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Elision,
    ::testing::Values(
        ElisionCase{"x le/l' arbre", "x l'arbre"}, ElisionCase{"x le/l' chat", "x le chat"},
        ElisionCase{"x ce/cet ami", "x cet ami"}, ElisionCase{"x de/d' 'homme", "x d'homme"},
        ElisionCase{"x la/l' h\xE9ros", "x la h\xE9ros"},  // h carries no mark: no elision
        ElisionCase{"il mange le/l' 'haricot", "il mange l'haricot"},
        ElisionCase{"un 'homme", "un homme"},
        ElisionCase{"un 'Homme", "un 'Homme"},  // only a small h is tested
        ElisionCase{"x le/l'harbre", "x le/lharbre"}, ElisionCase{"x le/l' Ours", "x l'Ours"},
        ElisionCase{"x le/l' \xE9t\xE9", "x l'\xE9t\xE9"},  // é
        ElisionCase{"x le/l' \xFBx", "x le \xFBx"},         // û selects the consonant form
        ElisionCase{"x le/l' \xC9gypte", "x l'\xC9gypte"},  // É elides like é
        ElisionCase{"x le/l' \xC0 x", "x l'\xC0 x"},        // À
        ElisionCase{"x le/l' \xDBx", "x le \xDBx"},         // Û does not
        ElisionCase{"x le/l' Yx", "x le Yx"}, ElisionCase{"x le/l' yx", "x l'yx"},
        ElisionCase{"le/l'  arbre x", "l'  arbre x"},  // two spaces: nothing joined
        ElisionCase{"a/b/c ex", "c ex"}, ElisionCase{"a/b/c dx", "a/b dx"},
        ElisionCase{"du/de la x", "du la x"},
        ElisionCase{"x le/l' a", "x le/l' a"},  // last position never examined
        ElisionCase{"je/j' y", "je/j' y"}, ElisionCase{"a/b  cd", "a  cd"},
        ElisionCase{"'homme", "'homme"},  // position 1 never examined
        ElisionCase{"x a/b", "x a/b"},    // slash never followed by a space
        ElisionCase{"le/l' arbre", "l'arbre"}, ElisionCase{"", ""}, ElisionCase{"/", "/"},
        ElisionCase{"x/ /bcdefghij", "x/ "},  // a slash after the pair's space
        ElisionCase{"le/l' /arbre", "le/l'arbre"},
        ElisionCase{"x ne/n' aime ni le/l' 'hiver ni la/l' \xE9t\xE9 x",
                    "x n'aime ni l'hiver ni l'\xE9t\xE9 x"}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(Elision, NeverReadsOrDeletesOutsideTheTextAndAgreesWithThePlainModel) {
  // Every string over a small alphabet up to length 7: the pass ends, keeps within the text and
  // gives what the plain model gives.
  const std::string alphabet = "/ 'ahb";
  std::string s;
  std::function<void(std::size_t)> all = [&](std::size_t length) {
    std::string copy = s;
    ApplyElision(copy);
    ASSERT_LE(copy.size(), s.size());
    std::string plain = s;
    fuzz::ModelElision(plain);
    ASSERT_EQ(copy, plain) << '"' << s << '"';
    if (length == 0) return;
    for (char c : alphabet) {
      s.push_back(c);
      all(length - 1);
      s.pop_back();
    }
  };
  all(7);
}

TEST(Elision, LongTextsAgreeWithThePlainModel) {
  // Longer texts with few marks, where the pass skips ahead many bytes at a time.
  const std::string alphabet = "/ 'ahbcdefg  xyz";
  std::mt19937 random(7);
  for (int round = 0; round < 100'000; ++round) {
    std::string s(random() % 48, ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    if (random() % 2) {  // runs without marks
      for (char& c : s) {
        if ((c == '/' || c == '\'') && random() % 8 != 0) c = 'x';
      }
    }
    std::string fast = s;
    ApplyElision(fast);
    std::string plain = s;
    fuzz::ModelElision(plain);
    ASSERT_EQ(fast, plain) << '"' << s << '"';
  }
}

struct FinishCase {
  std::string raw;
  std::string finished;
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << '"' << c.raw << '"'; }

class Finishing : public ::testing::TestWithParam<FinishCase> {};

TEST_P(Finishing, CapitalAfterElision) {
  std::string s = GetParam().raw;
  FinishSentence(s);
  EXPECT_EQ(s, GetParam().finished);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Finishing,
    ::testing::Values(FinishCase{"le/l' arbre pousse.",
                                 "L'arbre pousse."},  // the capital comes after elision
                      FinishCase{"le/l' chat dort.", "Le chat dort."},
                      FinishCase{"\xE0 minuit, x.", "\xC0 minuit, x."},  // à -> À
                      FinishCase{"\xE9"
                                 "coute.",
                                 "\xC9"
                                 "coute."},  // é -> É
                      FinishCase{"\x9C"
                                 "uvre.",
                                 "\x8C"
                                 "uvre."},         // œ -> Œ
                      FinishCase{"\xFF", "\x9F"},  // ÿ -> Ÿ
                      FinishCase{"**erreur**", "**erreur**"}, FinishCase{"1 chat", "1 chat"},
                      FinishCase{"'homme", "'homme"}, FinishCase{"", ""}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(MakeSentence, ExpandsThePhraseRuleAndFinishesIt) {
  Grammar g;
  g.Load(
      "[Phrase]\n [Sujet]+\" \"+[Verbe]+\".\"\n[Sujet]\n \"le/l' \"+[Nom]\n[Nom]\n \"'homme\"\n "
      "\"chat\"\n"
      "[Verbe]\n \"dort\"\n;");
  testing::ScriptedRandom random({0, 0, 0, 0, 0, 0, 1, 0});
  EXPECT_EQ(MakeSentence(g, random), "L'homme dort.");
  EXPECT_EQ(MakeSentence(g, random), "Le chat dort.");
  Grammar empty;
  EXPECT_EQ(MakeSentence(empty, random), "**erreur**");
}

}  // namespace
}  // namespace jacassine::generator
