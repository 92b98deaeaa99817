/*
 * Checks how a grammar rule is expanded into text, with the random draws under control. Small
 * grammars paired with scripted draws fix the exact result, the order of the draws and the error
 * raised at the end of the list. Other tests feed endless or very long grammars to reach the
 * limits. At the end, a slow and literal expansion serves as a model: it and ExpandRule get the
 * same random grammars and equal seeds, and must agree on text, errors and number of draws. A
 * change of the rules therefore has to be made in both.
 */
#include "generator/expand.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp1252.hpp"
#include "base/errors.hpp"
#include "support/scripted_random.hpp"

namespace jacassine::generator {
namespace {

using testing::ScriptedRandom;

// The rule name is given with its brackets, as the header line is written in the grammar.
std::string Expand(const std::string& grammar_text, std::vector<int> draws,
                   std::string_view name = "[Phrase]") {
  Grammar g;
  g.Load(grammar_text);
  ScriptedRandom random(std::move(draws));
  return ExpandRule(g, name, random);
}

struct ExpandCase {
  const char* what;
  std::string grammar;
  std::vector<int> draws;
  std::string expected;
};

// GoogleTest finds this overload by the argument's type and prints the description of the case
// instead of the raw contents of the struct.
void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.what; }

class ExpandCases : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandCases, Text) {
  const ExpandCase& c = GetParam();
  EXPECT_EQ(Expand(c.grammar, c.draws), c.expected) << c.what;
}

// An alternative is a line that begins with a space, which is dropped; the first line without one
// ends the list. Splitting at + comes before quotes are looked at: "a+b" in quotes becomes "a and
// b", where the first piece gives a and the second, ending in its only quote, gives nothing. With
// no alternative the line after the header is still used and still loses its first character, so
// [B] becomes B].
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandCases,
    ::testing::Values(
        ExpandCase{"names match without regard to case",
                   "[Phrase]\n [verbe]\n[Verbe]\n \"dort\"\n;",
                   {},
                   "dort"},
        ExpandCase{"items join with nothing between",
                   "[Phrase]\n \"le chat\"+[Verbe]\n[Verbe]\n \"dort\"\n;",
                   {},
                   "le chatdort"},
        ExpandCase{
            "a reference with trailing spaces is found", "[Phrase]\n [N]   \n[N]\n x\n;", {}, "x"},
        ExpandCase{"a space before [ makes a literal, copied verbatim",
                   "[Phrase]\n \"a\"+ [N]\n[N]\n x\n;",
                   {},
                   "a [N]"},
        ExpandCase{"quoted literal keeps only the quoted text",
                   "[Phrase]\n  xy \" un chat \" zz\n;",
                   {},
                   " un chat "},
        ExpandCase{"a single quote gives everything after it", "[Phrase]\n ab\"cd\n;", {}, "cd"},
        ExpandCase{"ending in its only quote gives nothing", "[Phrase]\n \"x\"+abc\"\n;", {}, "x"},
        ExpandCase{"a + inside quotes still splits", "[Phrase]\n \"a+b\"\n;", {}, "a"},
        ExpandCase{"no header gives the error text",
                   "[Phrase]\n \"a \"+[Nul]+\" b\"\n;",
                   {},
                   "a **erreur** b"},
        ExpandCase{"text after the bracket names no rule",
                   "[Phrase]\n [B] x\n[B]\n y\n;",
                   {},
                   "**erreur**"},
        ExpandCase{"a header right after a header: its line serves as text",
                   "[Phrase]\n[B]\n x\n;",
                   {},
                   "B]"},
        ExpandCase{"the first of two equal headers wins",
                   "[Phrase]\n [B]\n[B]\n one\n[b]\n two\n;",
                   {},
                   "one"},
        ExpandCase{"the draw picks the alternative", "[Phrase]\n a\n b\n c\n;", {2}, "c"},
        ExpandCase{"empty items and an empty alternative add nothing",
                   "[Phrase]\n a++b+\n \n;",
                   {0},
                   "ab"},
        ExpandCase{"an empty alternative line", "[Phrase]\n \n;", {0}, ""},
        ExpandCase{"an empty line ends the alternatives", "[Phrase]\n a\n\n b\n;", {}, "a"},
        ExpandCase{"a header then an empty line gives nothing", "[Phrase]\n\n;", {}, ""},
        ExpandCase{"accented names match their capitals",
                   "[Phrase]\n [\xC9T\xC9]\n[\xE9t\xE9]\n x\n;",
                   {},
                   "x"}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(ExpandRule, DrawsHappenInPreOrderAndOneAlternativeStillDraws) {
  Grammar g;
  // [Phrase] draws among 1, [A] among 2, then [C], inside the chosen alternative of [A], among 1,
  // and only then [B] among 3. The draws 0, 0, 0, 2 thus give c, a and b3.
  g.Load("[Phrase]\n [A]+[B]\n[A]\n [C]+a\n a2\n[B]\n b1\n b2\n b3\n[C]\n c\n;");
  ScriptedRandom random({0, 0, 0, 2});
  EXPECT_EQ(ExpandRule(g, "[Phrase]", random), "cab3");
  EXPECT_EQ(random.ranges, (std::vector<int>{1, 2, 1, 3}));
}

TEST(ExpandRule, ANameWithTrailingSpacesIsTrimmedButLeadingSpacesStay) {
  EXPECT_EQ(Expand("[Phrase]\n x\n;", {}, "[Phrase]   "), "x");
  // A name with a leading space matches no header, so the error text comes back instead of an
  // exception.
  EXPECT_EQ(Expand("[Phrase]\n x\n;", {}, " [Phrase]"), "**erreur**");
}

TEST(ExpandRule, AlternativesRunningPastTheLastLineRaiseTheListIndexError) {
  struct Case {
    std::string grammar;
    std::string message;
  };
  for (const Case& c : {Case{"[Phrase]\n x\n y", "Index de liste hors limites (3)"},
                        Case{"[A]\n x\n[Phrase]", "Index de liste hors limites (3)"},
                        Case{"[Phrase]\n [A]\n;\n[A]\n z", "Index de liste hors limites (4)"}}) {
    Grammar g;
    g.Load(c.grammar);
    ScriptedRandom random;
    try {
      ExpandRule(g, "[Phrase]", random);
      // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
      FAIL() << c.grammar;
    } catch (const base::ListIndexError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ExpandRule, TheGuardStopsRulesThatNeverFinish) {
  // One rule that only refers to itself, and one that doubles at every step.
  for (const char* grammar : {"[Phrase]\n [Phrase]\n;", "[Phrase]\n a+[Phrase]+[Phrase]\n;"}) {
    // Each rule here has a single alternative, so the seed has no influence on the result.
    base::Prng random(1);
    Grammar g;
    g.Load(grammar);
    std::string s = ExpandRule(g, "[Phrase]", random);
    // The error text must be the very end of the sentence: once the guard acts, references still
    // waiting add nothing after it.
    EXPECT_EQ(s.substr(s.size() - kErrorText.size()), kErrorText) << grammar;
    // An expansion adds at most one letter a, so the number of expansions also bounds the length,
    // plus one error text.
    EXPECT_LE(s.size(), kMaxExpansions + kErrorText.size());
  }
}

TEST(ExpandRule, TheSizeLimitCountsTheErrorTextOfMissingRules) {
  // Every step adds two "**erreur**" and no literal: the size limit must still stop it, long before
  // the expansion count would (20 MB).
  base::Prng random(1);
  Grammar g;
  g.Load("[Phrase]\n [x]+[y]+[Phrase]\n;");
  std::string s = ExpandRule(g, "[Phrase]", random);
  // One error text is allowed beyond the limit, for the one that marks the stop. Each step adds 20
  // bytes, two error texts of 10.
  EXPECT_LE(s.size(), kMaxSentenceBytes + kErrorText.size());
  EXPECT_EQ(s.substr(s.size() - kErrorText.size()), kErrorText);
}

// A function calling itself for each reference would be 100001 calls deep here and could exhaust
// the stack. The chain must also stay below the expansion limit, or the error text would replace
// the sentence; lowering that limit under 100001 breaks this test.
TEST(ExpandRule, ALongChainOfReferencesStillGivesItsSentence) {
  std::string text = "[Phrase]\n [R0]\n";
  const int chain = 100000;
  for (int i = 0; i < chain; ++i) {
    text += "[R" + std::to_string(i) + "]\n ";
    // Each rule refers to the next one, and the last holds the only literal.
    text += i + 1 < chain ? "[R" + std::to_string(i + 1) + "]\n" : "\"fin\"\n";
  }
  text += ";";
  base::Prng random(1);
  Grammar g;
  g.Load(text);
  EXPECT_EQ(ExpandRule(g, "[Phrase]", random), "fin");
}

// The text between the first two quotes is kept, and whatever follows the second is dropped. A
// lone quote keeps all that comes after it, and an item without quotes is returned whole, blanks
// included.
TEST(UnquoteItem, Cases) {
  EXPECT_EQ(UnquoteItem("abc"), "abc");
  EXPECT_EQ(UnquoteItem(" a b "), " a b ");
  EXPECT_EQ(UnquoteItem(" \"a b\" x"), "a b");
  EXPECT_EQ(UnquoteItem("x\"abc"), "abc");
  EXPECT_EQ(UnquoteItem("abc\""), "");
  EXPECT_EQ(UnquoteItem("\"a\"b\"c\""), "a");
  EXPECT_EQ(UnquoteItem(""), "");
}

// The expansion written plainly, line by line as the rules read, for comparison with the fast one.
std::string ReferenceExpand(const Grammar& g, std::string name, base::RandomSource& random) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // Searches from the top, so the first of several equal headers is the one used.
  std::size_t h = 0;
  while (h < g.size() && !base::cp1252::EqualsIgnoreCase(g[h], name)) ++h;
  if (h == g.size()) return "**erreur**";
  int n = 0;
  for (;;) {
    // The checked access matters: past the last line it throws, and the comparison below expects
    // the same error from both expansions.
    std::string_view line = g.at(h + 1 + static_cast<std::size_t>(n));
    if (line.empty() || line[0] != ' ') break;
    ++n;
  }
  // Draws even when n is 0 or 1, because ExpandRule draws then too and a skipped draw would shift
  // all later ones. The draw also comes before those of the items, which gives the pre-order.
  std::string text(g.at(h + 1 + static_cast<std::size_t>(random.Random(n))));
  // Removes the leading space, or the first character of whatever line stands there when the rule
  // has no alternative.
  if (!text.empty()) text.erase(0, 1);
  std::vector<std::string> items;
  // Cuts off one item at each +. For "a++b+" the loop stores a, an empty item and b, and the
  // remaining empty text is added after it.
  for (std::size_t plus; (plus = text.find('+')) != std::string::npos; text.erase(0, plus + 1)) {
    items.push_back(text.substr(0, plus));
  }
  items.push_back(text);
  std::string result;
  for (const std::string& item : items) {
    // The whole item serves as the name, so "[B] x" finds no rule, while trailing spaces are
    // removed on entry to the call.
    result += !item.empty() && item[0] == '[' ? ReferenceExpand(g, item, random)
                                              : std::string(UnquoteItem(item));
  }
  return result;
}

// Random grammars without cycles: references only point at later rules.
std::string RandomGrammar(base::Prng& r) {
  const int rules = 1 + r.Random(8);
  // Includes a lone quote, a quoted + that still splits, and a reference to a rule that does not
  // exist.
  const char* pieces[] = {"a", "\"b c\"", " \"d\" ", "e\"", "", "[x]", "\"+\"", "f g"};
  std::string text;
  for (int i = 0; i < rules; ++i) {
    // Headers are written with R or r at random while references use R, so that matching without
    // regard to case is exercised.
    text += i == 0 ? "[Phrase]" : (r.Random(2) ? "[R" : "[r") + std::to_string(i) + "]";
    text += r.Random(8) == 0 ? "  \n" : "\n";
    // A comment right after the header means zero alternatives, so the comment itself, without its
    // semicolon, becomes the text.
    if (r.Random(6) == 0) text += "; comment\n";
    int alternatives = r.Random(4);
    for (int a = 0; a < alternatives; ++a) {
      text += ' ';
      int items = r.Random(4);
      for (int k = 0; k < items; ++k) {
        if (k) text += '+';
        // The test for a later rule also keeps the range of the draw below above 0. With 4 rules,
        // rule 1 gets 2 + Random(2), that is rule 2 or 3, so no cycle can arise and the unguarded
        // model ends.
        if (r.Random(3) == 0 && i + 1 < rules) {
          text += "[R" + std::to_string(i + 1 + r.Random(rules - i - 1)) + "]" +
                  (r.Random(4) ? "" : " ");
        } else {
          text += pieces[r.Random(8)];
        }
      }
      text += '\n';
    }
  }
  // Left out about one time in five, to cover grammars without a closing line.
  if (r.Random(5)) text += ";end";
  return text;
}

TEST(ExpandRule, AgreesWithThePlainReadingOnRandomGrammars) {
  base::Prng maker(2024);
  for (int round = 0; round < 3000; ++round) {
    std::string text = RandomGrammar(maker);
    Grammar g;
    g.Load(text);
    // Two generators with the same seed give both expansions the same numbers as long as they draw
    // the same ranges in the same order.
    base::Prng fast_random(static_cast<std::uint64_t>(round)),
        plain_random(static_cast<std::uint64_t>(round));
    for (int sentence = 0; sentence < 5; ++sentence) {
      std::string fast, plain;
      try {
        fast = ExpandRule(g, "[Phrase]", fast_random);
      } catch (const base::ListIndexError& e) {
        // An error is turned into text, so that a throw on one side only, or a different message,
        // shows up as a difference.
        fast = std::string("error: ") + e.what();
      }
      try {
        plain = ReferenceExpand(g, "[Phrase]", plain_random);
      } catch (const base::ListIndexError& e) {
        plain = std::string("error: ") + e.what();
      }
      ASSERT_EQ(fast, plain) << "grammar:\n" << text;
      // Equal texts could hide an extra draw, so the next number of each generator is compared as
      // well. Both move on by one, which keeps them in step for the next sentence.
      ASSERT_EQ(fast_random.Random(1000), plain_random.Random(1000)) << "draws differ:\n" << text;
    }
  }
}

}  // namespace
}  // namespace jacassine::generator
