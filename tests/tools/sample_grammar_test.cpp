// The shipped grammar, read as the saver reads it: it checks clean, and ten thousand of its
// sentences pass every check of french_checks.hpp. Each of those checks flags its own examples.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/diagnostics.hpp"
#include "analysis/model.hpp"
#include "base/cp1252.hpp"
#include "base/random.hpp"
#include "french_checks.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"
#include "generator/grammar.hpp"

namespace jacassine::generator {
namespace french {
// A check shows as its name in a failure.
void PrintTo(const Check& check, std::ostream* out) { *out << base::cp1252::ToUtf8(check.name); }
}  // namespace french
namespace {

namespace analysis = tool::analysis;
namespace cp1252 = base::cp1252;
using base::Prng;
using french::Check;
using french::LowerWords;
using french::Text;
using french::Words;

const std::string kGrammarPath = JACASSINE_SOURCE_DIR "/data/jacassine.gra";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SampleGrammar, ChecksClean) {
  analysis::Diagnostics diagnostics = analysis::CheckGrammar(ReadAll(kGrammarPath));
  std::string listing;
  for (const auto& d : diagnostics) {
    listing += cp1252::ToUtf8(analysis::FormatDiagnostic("jacassine.gra", d)) + "\n";
  }
  EXPECT_TRUE(diagnostics.empty()) << listing;
}

// ... and read as French, as far as a program can tell.
TEST(SampleGrammar, TenThousandSentencesPassEveryCheck) {
  Grammar grammar;
  LoadGrammar(grammar, kGrammarPath);
  const french::FrenchWords words = french::FrenchWordsOf(analysis::Model(grammar));
  ASSERT_FALSE(words.asking.empty() || words.plural_speaking.empty() ||
               words.interjections.empty() || words.degrees.empty() || words.ungradable.empty() ||
               words.names.empty() || words.towns.empty() || words.weather.empty());
  Prng random(20261218);
  std::map<std::string, std::vector<std::string>> examples;  // fault -> a few sentences
  for (int n = 0; n < 10'000; ++n) {
    const std::string sentence = MakeSentence(grammar, random);
    for (const std::string& fault : french::FaultsOf(sentence, words)) {
      if (examples[fault].size() < 5) examples[fault].push_back(cp1252::ToUtf8(sentence));
    }
  }
  for (const auto& [fault, sentences] : examples) {
    std::string listing;
    for (const std::string& s : sentences) listing += "\n  " + s;
    ADD_FAILURE() << cp1252::ToUtf8(fault) << ", as in:" << listing;
  }
}

// The words the checks take from a grammar, as a small grammar of the same rules would give them.
const french::FrenchWords kWords{{"demande"},
                                 {"avouent", "annoncent", "ont dit"},
                                 {"morbleu"},
                                 {"tr\xE8s", "trop", "fait"},
                                 {"belge", "gigantesques", "unijambiste"},
                                 {"gontran", "lagrenouille", "ursule"},
                                 {"quimper", "bator"},
                                 {"tombe", "pleut"}};

class FrenchCheck : public testing::TestWithParam<Check> {};

TEST_P(FrenchCheck, FlagsItsExamplesAndPassesTheOthers) {
  const Check& check = GetParam();
  ASSERT_FALSE(check.flags.empty() || check.passes.empty());
  for (std::string_view bad : check.flags) {
    EXPECT_TRUE(check.faulty(Text(bad), kWords)) << cp1252::ToUtf8(bad);
  }
  for (std::string_view good : check.passes) {
    EXPECT_FALSE(check.faulty(Text(good), kWords)) << cp1252::ToUtf8(good);
  }
}

// A test name of letters, digits and underscores: "\xE0 tue-t\xEAte without a cry" gives
// "a_tue_tete_without_a_cry".
std::string TestName(const testing::TestParamInfo<Check>& info) {
  static const std::string_view kAccented = "\xE0\xE2\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF9\xFB";
  static const std::string_view kPlain = "aaceeeeiiouu";
  std::string name;
  for (char c : french::Lower(info.param.name)) {
    const std::size_t accented = kAccented.find(c);
    if (accented != std::string_view::npos) c = kPlain[accented];
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

INSTANTIATE_TEST_SUITE_P(SampleGrammar, FrenchCheck, testing::ValuesIn(french::Checks()), TestName);

// Each pair of words that clash marks its own example, before any other pair does.
TEST(SampleGrammar, EachClashMarksItsExample) {
  for (const french::Clash& clash : french::Clashes()) {
    EXPECT_EQ(french::ClashIn(Text(clash.example)), &clash) << cp1252::ToUtf8(clash.example);
  }
}

// Every word the named rules can give, however deep the references go, with the rule and text
// where it was met first; `found` counts the named rules the grammar has.
std::map<std::string, std::string> ReachableWords(const analysis::Model& model,
                                                  const std::set<std::string>& roots,
                                                  std::size_t& found) {
  const auto& rules = model.rules();
  std::vector<std::int32_t> todo;
  for (std::int32_t r = 0; r < static_cast<std::int32_t>(rules.size()); ++r) {
    if (rules[r].live && roots.count(cp1252::ToUtf8(std::string(rules[r].name)))) todo.push_back(r);
  }
  found = todo.size();
  std::map<std::string, std::string> reached;
  std::vector<bool> seen(rules.size());
  while (!todo.empty()) {
    std::int32_t r = todo.back();
    todo.pop_back();
    if (seen[r]) continue;
    seen[r] = true;
    for (const analysis::Alternative& alternative : rules[r].alternatives) {
      for (const analysis::Item& item : alternative.items) {
        if (item.reference) {
          if (item.target != analysis::kNoRule) todo.push_back(item.target);
          continue;
        }
        for (const std::string& word : LowerWords(item.text)) {
          reached.try_emplace(word, cp1252::ToUtf8(std::string(rules[r].name)) + " " +
                                        cp1252::ToUtf8(std::string(item.text)));
        }
      }
    }
  }
  return reached;
}

// The horoscope, the recipe and every predicate of "vous" speak to the reader as "vous": nothing
// they can reach says "tu" (ton, ta, tes, te, t', tu, toi), however deep the relatives go. What
// a plural speaker says or swears, what any speaker asks, and the objects after "nous" never say
// "je" (j', me, m', moi, mon, ma, mes).
TEST(SampleGrammar, FramesNeverSayTheWrongPerson) {
  Grammar grammar;
  LoadGrammar(grammar, kGrammarPath);
  analysis::Model model(grammar);
  const struct {
    std::set<std::string> roots;
    std::set<std::string> wrong;
  } cases[] = {
      {{"[PredVous]", "[Horoscope]", "[Recette]"}, {"ton", "ta", "tes", "te", "t", "tu", "toi"}},
      {{"[RepliqueNous]", "[QuestionCitee]", "[ObjetNous]", "[ObjetNegNous]",
        "[PropositionRapportee]"},
       {"je", "j", "me", "m", "moi", "mon", "ma", "mes"}},
  };
  for (const auto& c : cases) {
    std::size_t found = 0;
    const std::map<std::string, std::string> reached = ReachableWords(model, c.roots, found);
    ASSERT_EQ(found, c.roots.size()) << *c.roots.begin();
    for (const std::string& word : c.wrong) {
      auto it = reached.find(word);
      EXPECT_TRUE(it == reached.end()) << *c.roots.begin() << " reaches " << it->second;
    }
  }
}

// An adjective after its noun that is also a verb of the same number reads as the verb: "mon
// abeille philosophe et elles s'envolent" looks like a subject and its verb with a clause lost.
TEST(SampleGrammar, NoAdjectiveAfterTheNounIsAlsoAVerb) {
  Grammar grammar;
  LoadGrammar(grammar, kGrammarPath);
  analysis::Model model(grammar);
  const std::pair<const char*, const char*> pairs[] = {
      {"[AdjMS]", "[IntrIl]"},   {"[AdjFS]", "[IntrIl]"},  {"[AdjMP]", "[IntrIls]"},
      {"[AdjFP]", "[IntrIls]"},  {"[AdjMS]", "[TransIl]"}, {"[AdjFS]", "[TransIl]"},
      {"[AdjMP]", "[TransIls]"}, {"[AdjFP]", "[TransIls]"}};
  for (const auto& [adjectives, verbs] : pairs) {
    std::set<std::string> a = Words(model, adjectives);
    std::set<std::string> v = Words(model, verbs);
    ASSERT_FALSE(a.empty() || v.empty()) << adjectives << " " << verbs;
    for (const std::string& word : a) {
      EXPECT_FALSE(v.count(word)) << adjectives << " and " << verbs << ": " << cp1252::ToUtf8(word);
    }
  }
}

}  // namespace
}  // namespace jacassine::generator
