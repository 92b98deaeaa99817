// The shipped grammar, read as the saver reads it: it checks clean, and ten thousand of its
// sentences pass everything a program can see of French typography and the finishing pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/check.hpp"
#include "analysis/model.hpp"
#include "generator/cp1252.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"
#include "generator/grammar.hpp"
#include "generator/random.hpp"

namespace jacassine::generator {
namespace {

const std::string kGrammarPath = JACASSINE_SOURCE_DIR "/data/jacassine.gra";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsSpace(unsigned char c) { return c == ' ' || c == 0xA0; }

bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0x8A || c == 0x8C || c == 0x8E ||
         c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

// Each fault a program can see in a finished sentence, by name; empty when it has none.
std::vector<std::string> Faults(const std::string& s) {
  std::vector<std::string> faults;
  auto fault = [&faults](bool bad, const char* what) {
    if (bad) faults.emplace_back(what);
  };
  fault(s.find(kErrorText) != std::string::npos, "error text");
  fault(s.find('/') != std::string::npos, "slash left");
  bool stray_mark = false;
  bool double_space = false;
  bool space_before_stop = false;
  bool breakable_space = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    unsigned char before = i > 0 ? static_cast<unsigned char>(s[i - 1]) : '\0';
    // An apostrophe belongs after a letter (l'arbre, aujourd'hui); anywhere else it is a mark left.
    if (c == '\'' && !IsLetter(before)) stray_mark = true;
    // A form ending in an apostrophe is joined to its word (l'arbre, not l' arbre).
    if (IsSpace(c) && before == '\'') stray_mark = true;
    if (IsSpace(c) && IsSpace(before)) double_space = true;
    if ((c == ',' || c == '.') && IsSpace(before)) space_before_stop = true;
    // The wrap breaks at ordinary spaces: the space that binds ? ! : ; and the closing quote to
    // the word before, or the opening quote to the word after, is the no-break space 0xA0.
    if (std::string_view("?!:;\xBB").find(static_cast<char>(c)) != std::string_view::npos &&
        before == ' ') {
      breakable_space = true;
    }
    if (c == ' ' && before == 0xAB) breakable_space = true;
  }
  fault(stray_mark, "stray apostrophe");
  fault(double_space, "double space");
  fault(space_before_stop, "space before , or .");
  fault(breakable_space, "ordinary space before ? ! : ; \xBB or after \xAB");
  fault(std::count(s.begin(), s.end(), '\xAB') != std::count(s.begin(), s.end(), '\xBB'),
        "unmatched quote marks");
  // "de le" and "à les" contract (du, aux); the sample grammar puts no object pronoun after them.
  bool uncontracted = false;
  for (const char* pair : {"de le ", "de les ", "\xE0 le ", "\xE0 les "}) {
    std::size_t at = s.find(pair);
    if (at != std::string::npos && (at == 0 || !IsLetter(static_cast<unsigned char>(s[at - 1])))) {
      uncontracted = true;
    }
  }
  fault(uncontracted, "de le, \xE0 les");
  // The first letter is a capital; an opening quote or a dash may come before it.
  std::size_t first = s.find_first_not_of(" \xA0\xAB\x97\x96");
  unsigned char c = first == std::string::npos ? '\0' : static_cast<unsigned char>(s[first]);
  fault(!IsLetter(c) || cp1252::ToUpper(c) != c, "no capital first letter");
  fault(s.empty() || std::string_view(".!?\xBB").find(s.back()) == std::string_view::npos,
        "no final . ! ? or \xBB");
  return faults;
}

TEST(SampleGrammar, ChecksClean) {
  analysis::Diagnostics diagnostics = analysis::CheckGrammar(ReadAll(kGrammarPath));
  std::string listing;
  for (const auto& d : diagnostics) {
    listing += cp1252::ToUtf8(analysis::FormatDiagnostic("jacassine.gra", d)) + "\n";
  }
  EXPECT_TRUE(diagnostics.empty()) << listing;
}

TEST(SampleGrammar, TenThousandSentencesAreWellFinished) {
  Grammar grammar;
  LoadGrammar(grammar, kGrammarPath);
  Prng random(20261218);
  std::map<std::string, std::vector<std::string>> examples;  // fault -> a few sentences
  for (int n = 0; n < 10'000; ++n) {
    std::string sentence = MakeSentence(grammar, random);
    for (const std::string& fault : Faults(sentence)) {
      if (examples[fault].size() < 5) examples[fault].push_back(cp1252::ToUtf8(sentence));
    }
  }
  for (const auto& [fault, sentences] : examples) {
    std::string listing;
    for (const std::string& s : sentences) listing += "\n  " + s;
    ADD_FAILURE() << cp1252::ToUtf8(fault) << ", as in:" << listing;
  }
}

TEST(SampleGrammar, TheFaultsAreSeen) {
  EXPECT_TRUE(Faults("Le chat dort.").empty());
  EXPECT_TRUE(Faults("\xAB\xA0" "Aujourd'hui\xA0?\xA0\xBB").empty());
  EXPECT_TRUE(Faults("Il dit\xA0: \xAB\xA0Non\xA0!\xA0\xBB").empty());
  EXPECT_TRUE(Faults("L'\xC9gypte\xA0!").empty());
  for (const char* bad : {"le chat dort.", "Le chat**erreur**.", "Le/l' chat.", "Un 'homme.",
                          "Le  chat.", "Le chat .", "Le chat", "'hiver.", "\xE9t\xE9.",
                          "Quoi ?", "Non !", "Il dit : \xAB\xA0Non\xA0!\xA0\xBB", "Ah ; oui.",
                          "\xAB Non\xA0! \xBB",
                          "Il a peur du l' chat.", "Il parle \xE0 le duc.", "Il dit\xA0: J'ai faim\xA0!\xA0\xBB"}) {
    EXPECT_FALSE(Faults(bad).empty()) << bad;
  }
}

// The horoscope, the recipe and every predicate of "vous" speak to the reader as "vous": nothing
// they can reach says "tu" (ton, ta, tes, te, t', tu, toi), however deep the relatives go.
TEST(SampleGrammar, VousFramesNeverSayTu) {
  Grammar grammar;
  LoadGrammar(grammar, kGrammarPath);
  analysis::Model model(grammar);
  const auto& rules = model.rules();
  std::vector<std::int32_t> todo;
  for (std::int32_t r = 0; r < static_cast<std::int32_t>(rules.size()); ++r) {
    std::string name = cp1252::ToUtf8(std::string(rules[r].name));
    if (rules[r].live && (name == "[PredVous]" || name == "[Horoscope]" || name == "[Recette]")) {
      todo.push_back(r);
    }
  }
  ASSERT_EQ(todo.size(), 3u);
  const std::set<std::string> tu = {"ton", "ta", "tes", "te", "t", "tu", "toi"};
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
        std::string word;
        for (std::size_t i = 0; i <= item.text.size(); ++i) {
          unsigned char c = i < item.text.size() ? static_cast<unsigned char>(item.text[i]) : ' ';
          if (IsLetter(c)) {
            word += static_cast<char>(c);
            continue;
          }
          EXPECT_FALSE(tu.count(word)) << cp1252::ToUtf8(std::string(rules[r].name)) << " "
                                       << cp1252::ToUtf8(std::string(item.text));
          word.clear();
        }
      }
    }
  }
}

// The single words of a list rule such as [AdjFS], by the rule's name.
std::set<std::string> Words(const analysis::Model& model, std::string_view name) {
  std::set<std::string> words;
  for (const analysis::Rule& rule : model.rules()) {
    if (!rule.live || rule.name != name) continue;
    for (const analysis::Alternative& alternative : rule.alternatives) {
      if (alternative.items.size() == 1 && !alternative.items[0].reference) {
        words.emplace(alternative.items[0].text);
      }
    }
  }
  return words;
}

// An adjective after its noun that is also a verb of the same number reads as the verb: "mon
// abeille philosophe et elles s'envolent" looks like a subject and its verb with a clause lost.
TEST(SampleGrammar, NoAdjectiveAfterTheNounIsAlsoAVerb) {
  Grammar grammar;
  LoadGrammar(grammar, kGrammarPath);
  analysis::Model model(grammar);
  const std::pair<const char*, const char*> pairs[] = {
      {"[AdjMS]", "[IntrIl]"}, {"[AdjFS]", "[IntrIl]"}, {"[AdjMP]", "[IntrIls]"},
      {"[AdjFP]", "[IntrIls]"}, {"[AdjMS]", "[TransIl]"}, {"[AdjFS]", "[TransIl]"},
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
