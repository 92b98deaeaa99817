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

#include "analysis/diagnostics.hpp"
#include "analysis/model.hpp"
#include "base/cp1252.hpp"
#include "base/random.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"
#include "generator/grammar.hpp"

namespace jacassine::generator {
namespace {

namespace analysis = tool::analysis;
namespace cp1252 = base::cp1252;
using base::Prng;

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

// The single words of a list rule such as [AdjFS], by the rule's name, and of the lists it is made
// of when an alternative is a single reference ([IntrIl] is [IntrIlA] or [IntrIlB]).
std::set<std::string> Words(const analysis::Model& model, std::string_view name) {
  std::set<std::string> words;
  std::vector<std::int32_t> todo;
  const auto& rules = model.rules();
  for (std::int32_t r = 0; r < static_cast<std::int32_t>(rules.size()); ++r) {
    if (rules[r].live && rules[r].name == name) todo.push_back(r);
  }
  std::set<std::int32_t> seen;
  while (!todo.empty()) {
    std::int32_t r = todo.back();
    todo.pop_back();
    if (!seen.insert(r).second) continue;
    for (const analysis::Alternative& alternative : rules[r].alternatives) {
      if (alternative.items.size() != 1) continue;
      const analysis::Item& item = alternative.items[0];
      if (!item.reference) {
        words.emplace(item.text);
      } else if (item.target != analysis::kNoRule) {
        todo.push_back(item.target);
      }
    }
  }
  return words;
}

// The words of a finished sentence in lower case, letters only: "qu'il" gives "qu", "il".
std::vector<std::string> LowerWords(std::string_view s) {
  std::vector<std::string> words(1);
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (IsLetter(c)) {
      words.back() += static_cast<char>(cp1252::Fold(c));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

std::string Lower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) c = static_cast<char>(cp1252::Fold(static_cast<unsigned char>(c)));
  return lower;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool IsPronoun(std::string_view word, std::initializer_list<std::string_view> pronouns) {
  return std::find(pronouns.begin(), pronouns.end(), word) != pronouns.end();
}

// The words a grammar gives for the verbs that ask a quoted question, for those a plural speaker
// says or asks with, and for its interjections, in lower case.
struct FrenchWords {
  std::vector<std::string> asking;           // "demande", "s'\xE9tonne", ...
  std::vector<std::string> plural_speaking;  // "disent", "ont toujours dit", "demandent", ...
  std::vector<std::string> interjections;    // "morbleu", ...
  std::set<std::string> degrees;             // "tr\xE8s", "trop", ...: the last word of each
  std::set<std::string> ungradable;          // "belge", "unijambiste", ...: no degree before them
  std::set<std::string> names;               // "gontran", "lagrenouille", ...: one person each
};

FrenchWords FrenchWordsOf(const analysis::Model& model) {
  FrenchWords french;
  for (std::string_view rule : {"[DemanderIl]", "[DemanderIls]"}) {
    for (const std::string& verb : Words(model, rule)) french.asking.push_back(Lower(verb));
  }
  for (std::string_view rule : {"[DireIls]", "[DemanderIls]"}) {
    for (const std::string& verb : Words(model, rule))
      french.plural_speaking.push_back(Lower(verb));
  }
  for (const std::string& word : Words(model, "[Interjection]")) {
    french.interjections.push_back(Lower(word));
  }
  for (const std::string& degree : Words(model, "[Degre]")) {
    french.degrees.insert(LowerWords(Lower(degree)).back());
  }
  for (std::string_view rule : {"[AdjEtatMS]", "[AdjEtatFS]", "[AdjEtatMP]", "[AdjEtatFP]"}) {
    for (const std::string& word : Words(model, rule)) french.ungradable.insert(Lower(word));
  }
  for (std::string_view rule : {"[PrenomM]", "[PrenomF]", "[NomDeFamille]"}) {
    for (const std::string& name : Words(model, rule)) french.names.insert(Lower(name));
  }
  return french;
}

// What a strict reader marks in a finished sentence and a program can see, by name; empty when
// it has none. Each check is a class of fault the sample grammar was written to avoid.
std::vector<std::string> FrenchFaults(const std::string& sentence, const FrenchWords& french) {
  std::vector<std::string> faults;
  auto fault = [&faults](bool bad, const char* what) {
    if (bad) faults.emplace_back(what);
  };
  const std::string s = Lower(sentence);
  const std::vector<std::string> words = LowerWords(s);

  // A quoted reply: who says it (the words before the colon) and what is said.
  const std::size_t colon = s.find("\xA0: \xAB");
  const std::size_t close = s.rfind('\xBB');
  if (colon != std::string::npos && close != std::string::npos && close > colon) {
    const std::string_view speaker = std::string_view(s).substr(0, colon);
    const std::vector<std::string> reply = LowerWords(s.substr(colon, close - colon));
    bool plural = false;  // the colon follows a verb a plural speaker speaks with
    for (const std::string& verb : french.plural_speaking) {
      plural = plural || EndsWith(speaker, " " + verb);
    }
    bool first_singular = false;
    for (const std::string& w : reply) {
      first_singular =
          first_singular || IsPronoun(w, {"je", "j", "me", "m", "moi", "mon", "ma", "mes"});
    }
    fault(plural && first_singular, "a plural speaker says je");
    const bool question = s.compare(close - 2, 2, "?\xA0") == 0;  // close > colon + 3
    bool asks = s.find("on peut lire") < colon;
    for (const std::string& verb : french.asking) asks = asks || s.find(verb) < colon;
    fault(question && !asks, "a quoted question without a verb that asks");
    fault(!question && asks && s.find("on peut lire") > colon, "an asking verb without a question");
  }

  // "plus violet que chaque cousine": the term of a comparison is someone, not everyone in turn.
  for (std::size_t at = s.find("que chaque"); at != std::string::npos;
       at = s.find("que chaque", at + 1)) {
    const std::vector<std::string> before = LowerWords(s.substr(0, at));
    for (std::size_t i = before.size() > 3 ? before.size() - 3 : 0; i < before.size(); ++i) {
      fault(IsPronoun(before[i], {"plus", "moins", "aussi"}), "chaque in a comparison");
    }
  }

  // A pronoun right after one noun takes its gender and number, or it reads as a slip: the
  // opening names the noun, the pronoun is the first word of the next clause.
  struct Opening {
    std::string_view start;
    std::initializer_list<std::string_view> wrong;
  };
  static const Opening kOpenings[] = {{"plus le ", {"elle", "elles", "ils"}},
                                      {"moins le ", {"elle", "elles", "ils"}},
                                      {"plus la ", {"il", "ils", "elles"}},
                                      {"moins la ", {"il", "ils", "elles"}},
                                      {"plus les ", {"il", "elle"}},
                                      {"moins les ", {"il", "elle"}},
                                      {"si le ", {"elle", "elles", "ils"}},
                                      {"si ce ", {"elle", "elles", "ils"}},
                                      {"si cet ", {"elle", "elles", "ils"}},
                                      {"si monsieur ", {"elle", "elles", "ils"}},
                                      {"si la ", {"il", "ils", "elles"}},
                                      {"si cette ", {"il", "ils", "elles"}},
                                      {"si tante ", {"il", "ils", "elles"}},
                                      {"si les ", {"il", "elle"}},
                                      {"si ces ", {"il", "elle"}}};
  const std::size_t comma = s.find(", ");
  const std::vector<std::string> after_comma =
      comma == std::string::npos ? std::vector<std::string>{} : LowerWords(s.substr(comma));
  for (const Opening& o : kOpenings) {
    if (s.rfind(o.start, 0) == 0 && !after_comma.empty()) {
      const std::size_t pronoun = after_comma[0] == "plus" || after_comma[0] == "moins" ? 1 : 0;
      fault(pronoun < after_comma.size() && IsPronoun(after_comma[pronoun], o.wrong),
            "a pronoun of another gender or number after its noun");
    }
  }
  // Two linked clauses have no il, elle, ils, elles: after "les th\xE9i\xE8res s'envolent",
  // "lorsqu'ils..." looks like the same noun in the wrong gender.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    const std::string& w = words[i];
    const bool linking =
        w == "quand" || w == "lorsqu" || w == "puisqu" ||
        (w == "qu" && i > 0 &&
         IsPronoun(words[i - 1], {"pendant", "tandis", "parce", "depuis", "d\xE8s", "tant",
                                  "maintenant", "alors", "bien", "fois"})) ||
        (w == "o\xF9" && i > 0 && words[i - 1] == "moment");
    fault(linking && IsPronoun(words[i + 1], {"il", "elle", "ils", "elles"}),
          "il or elle in a linked clause");
  }
  // Nor right after a linked clause or a source: "selon la rumeur, il..." reads as "la rumeur"
  // ("selon toute vraisemblance" names no one).
  static const std::string_view kOpeningsBeforeAClause[] = {
      "quand ",         "lorsque",       "lorsqu'", "pendant qu", "tant qu", "d\xE8s qu",
      "chaque fois qu", "maintenant qu", "comme ",  "depuis qu",  "selon ",  "d'apr\xE8s "};
  for (std::string_view start : kOpeningsBeforeAClause) {
    fault(s.rfind(start, 0) == 0 && s.rfind("selon toute", 0) != 0 && !after_comma.empty() &&
              IsPronoun(after_comma[0], {"il", "elle", "ils", "elles"}),
          "il or elle after a linked clause or a source");
  }

  // "S'il papotait, votre licorne...": after "s'il", a noun subject of either gender reads as
  // the pronoun's own noun, so the main clause's subject is a pronoun.
  fault((s.rfind("s'il ", 0) == 0 || s.rfind("s'ils ", 0) == 0) && !after_comma.empty() &&
            !IsPronoun(after_comma[0], {"je", "j", "nous", "vous", "il", "ils", "on"}),
        "a noun subject after s'il");
  // "N'importe quel" says any one at all: a generic present, never a negation or one past event.
  const std::size_t any = s.find("n'importe quel");
  if (any != std::string::npos) {
    const std::vector<std::string> rest = LowerWords(s.substr(any + 14));
    for (const std::string& w : rest) {
      fault(IsPronoun(w, {"ne", "n", "a", "ont"}) ||
                (w.size() > 4 && (EndsWith(w, "ait") || EndsWith(w, "aient"))),
            "n'importe quel with a negation or a past");
    }
  }
  // "Chaque" takes each one in turn: a negation says none ("aucun ... n'a jamais").
  for (std::size_t at = s.find("chaque "); at != std::string::npos;
       at = s.find("chaque ", at + 1)) {
    const bool subject = at == 0 || (at >= 2 && s.compare(at - 2, 2, ", ") == 0) ||
                         (at >= 4 && s.compare(at - 4, 4, "que ") == 0);
    if (!subject || s.compare(at + 7, 4, "fois") == 0) continue;
    for (const std::string& w : LowerWords(s.substr(at, s.find(", ", at) - at))) {
      fault(IsPronoun(w, {"ne", "n"}), "chaque with a negation");
    }
  }
  // Words that undo or repeat one another in one sentence: the second after the first.
  static const struct {
    std::string_view first, then;
  } kClashes[] = {{"passer pour", "pr\xE9tendu"},
                  {"passer pour", "soi-disant"},
                  {"en r\xE9"
                   "alit\xE9",
                   "pr\xE9tendu"},
                  {"en r\xE9"
                   "alit\xE9",
                   "soi-disant"},
                  {"le moindre", " moins "},
                  {"la moindre", " moins "},
                  {"pour r\xE9ussir", " pour "},
                  {"surprise g\xE9n\xE9rale", "g\xE9n\xE9ral"},
                  {"entre nous, ", "nous "},
                  {"ces temps-ci, ", "ces "},
                  {"de nos jours, ", "nos "},
                  {"tant qu", "endor"},
                  {"reste ", "fois par"},
                  {"restent ", "fois par"},
                  {"redevient ", "fois par"},
                  {"redeviennent ", "fois par"},
                  {"pr\xE9"
                   "fecture",
                   "pr\xE9"
                   "fecture"},
                  {"curieusement", "curieu"},
                  {"heureusement", "heureu"},
                  {"chose \xE9trange", "\xE9trange"},
                  {"officiellement", "officiel"},
                  {" dort ", "en hibernant"},
                  {" dorment ", "en hibernant"}};
  for (const auto& clash : kClashes) {
    const std::size_t at = s.find(clash.first);
    fault(
        at != std::string::npos && s.find(clash.then, at + clash.first.size()) != std::string::npos,
        "words that clash in one sentence");
  }
  // One becomes what one can be, not what was done to one: "est devenu d\xE9guis\xE9".
  for (std::string_view becoming : {"devenu", "devien", "redeviendr"}) {
    const std::size_t at = s.find(becoming);
    if (at == std::string::npos) continue;
    const std::string_view rest = std::string_view(s).substr(at, s.find_first_of(",.", at) - at);
    for (std::string_view done :
         {"d\xE9guis", "endormi", "ensorcel", "apprivois", "hant\xE9", "enrhum\xE9"}) {
      fault(rest.find(done) != std::string_view::npos, "a result participle after devenir");
    }
  }
  // The more one does, the more of it: "plus il r\xE9pare de radis", never "quelques radis".
  if (s.rfind("plus ", 0) == 0 || s.rfind("moins ", 0) == 0) {
    fault(s.find(" quelques ") != std::string::npos, "quelques in plus ... moins");
  }
  // "\xE0 tue-t\xEAte" goes with a cry or a song only.
  const std::size_t shout = s.find("\xE0 tue-t\xEAte");
  if (shout != std::string::npos) {
    const std::string_view before = std::string_view(s).substr(0, shout);
    fault(before.find("cri") == std::string::npos && before.find("chant") == std::string::npos &&
              before.find("hurl") == std::string::npos,
          "\xE0 tue-t\xEAte without a cry");
  }
  // One name is one person: "Mademoiselle Lagrenouille ... Ma\xEEtre Lagrenouille" reads as a slip.
  for (std::size_t i = 0; i < words.size(); ++i) {
    fault(french.names.count(words[i]) &&
              std::find(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end(),
                        words[i]) != words.end(),
          "the same name twice");
  }
  // "Sacr\xE9" as a mark of feeling needs un, ce or mon: "le sacr\xE9 opticien" reads as holy.
  for (std::string_view definite : {"le sacr\xE9", "la sacr\xE9", "les sacr\xE9", "au sacr\xE9",
                                    "aux sacr\xE9", "du sacr\xE9", "des sacr\xE9"}) {
    fault(s.find(definite) != std::string::npos, "sacr\xE9 after a definite article");
  }
  // The finishing pass elides before a lower-case y ("l'y\xE9ti") and takes the apostrophe of a
  // literal "d'heure" for the mark of an h muet ("dheure", "aujourdhui").
  for (std::size_t i = 0; i < words.size(); ++i) {
    fault(words[i] == "l" && i + 1 < words.size() && words[i + 1][0] == 'y', "elision before y");
    fault(words[i].find("dh") != std::string::npos || words[i].rfind("lh", 0) == 0,
          "an apostrophe lost before h");
  }
  // "tr\xE8s gigantesque", "trop unijambiste": a degree only before what has degrees.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    fault(french.degrees.count(words[i]) && french.ungradable.count(words[i + 1]),
          "a degree before an adjective that has none");
  }
  // After "a dit", "dira", the clause after "que" would change tense: the grammar does not.
  for (std::string_view past :
       {" a dit qu", " ont dit qu", "toujours dit qu", " dira qu", " diront qu"}) {
    fault(s.find(past) != std::string::npos, "a past or future speech verb before que");
  }
  // A past tense of one event takes no habit or date to come: "nous nous sommes enrhum\xE9s une
  // fois par si\xE8cle".
  for (std::string_view perfect : {"ai ", "avons ", "avez ", "sommes "}) {
    for (std::size_t at = s.find(perfect); at != std::string::npos; at = s.find(perfect, at + 1)) {
      if (at > 0 && s[at - 1] != ' ' && s[at - 1] != '\'') continue;
      const std::size_t participle_end = s.find(' ', at + perfect.size());
      if (participle_end == std::string::npos) continue;
      const std::string_view rest = std::string_view(s).substr(participle_end + 1);
      for (std::string_view habit : {"tous les", "une fois par", "trois fois par", "un jeudi sur",
                                     "les jours de", "\xE0 la fin du monde"}) {
        fault(rest.rfind(habit, 0) == 0, "a habit after a past tense");
      }
    }
  }
  // An interjection is followed by a comma or stands alone, never by a colon.
  for (const std::string& word : french.interjections) {
    fault(s.rfind(word + "\xA0:", 0) == 0, "an interjection before a colon");
  }
  // "\xE0 la Saint-Glinglin" is a time, never a place; singular "certain" only before a name.
  for (std::size_t at = s.find("saint-glinglin"); at != std::string::npos;
       at = s.find("saint-glinglin", at + 1)) {
    fault(at < 3 || s.compare(at - 3, 3, "la ") != 0, "Saint-Glinglin without la");
  }
  // The plural "certains chats" is a determiner of its own.
  for (std::size_t at = s.find("certain"); at != std::string::npos;
       at = s.find("certain", at + 1)) {
    const std::size_t space = s.find(' ', at);
    if (space != std::string::npos && s[space - 1] == 's') continue;
    const auto next = static_cast<unsigned char>(space + 1 < s.size() ? sentence[space + 1] : '\0');
    fault(space != std::string::npos && cp1252::ToUpper(next) != next, "certain before a noun");
  }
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

// ... and read as French, as far as a program can tell.
TEST(SampleGrammar, TenThousandSentencesAreWellFinished) {
  Grammar grammar;
  LoadGrammar(grammar, kGrammarPath);
  const FrenchWords french = FrenchWordsOf(analysis::Model(grammar));
  ASSERT_FALSE(french.asking.empty() || french.plural_speaking.empty() ||
               french.interjections.empty());
  Prng random(20261218);
  std::map<std::string, std::vector<std::string>> examples;  // fault -> a few sentences
  for (int n = 0; n < 10'000; ++n) {
    std::string sentence = MakeSentence(grammar, random);
    std::vector<std::string> faults = Faults(sentence);
    for (std::string& fault : FrenchFaults(sentence, french)) faults.push_back(std::move(fault));
    for (const std::string& fault : faults) {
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
  EXPECT_TRUE(Faults("\xAB\xA0"
                     "Aujourd'hui\xA0?\xA0\xBB")
                  .empty());
  EXPECT_TRUE(Faults("Il dit\xA0: \xAB\xA0Non\xA0!\xA0\xBB").empty());
  EXPECT_TRUE(Faults("L'\xC9gypte\xA0!").empty());
  for (const char* bad :
       {"le chat dort.", "Le chat**erreur**.", "Le/l' chat.", "Un 'homme.", "Le  chat.",
        "Le chat .", "Le chat", "'hiver.", "\xE9t\xE9.", "Quoi ?", "Non !",
        "Il dit : \xAB\xA0Non\xA0!\xA0\xBB", "Ah ; oui.", "\xAB Non\xA0! \xBB",
        "Il a peur du l' chat.", "Il parle \xE0 le duc.", "Il dit\xA0: J'ai faim\xA0!\xA0\xBB"}) {
    EXPECT_FALSE(Faults(bad).empty()) << bad;
  }
}

TEST(SampleGrammar, TheFrenchFaultsAreSeen) {
  const FrenchWords french{{"demande"},
                           {"avouent", "annoncent", "ont dit"},
                           {"morbleu"},
                           {"tr\xE8s", "trop", "fait"},
                           {"belge", "gigantesques", "unijambiste"},
                           {"gontran", "lagrenouille"}};
  for (const char* good : {"Ils avouent\xA0: \xAB\xA0Nous disparaissons\xA0!\xA0\xBB",
                           "Gontran dit lentement\xA0: \xAB\xA0Moi, je disparais\xA0!\xA0\xBB",
                           "Gontran demande\xA0: \xAB\xA0O\xF9 est pass\xE9 le chat\xA0?\xA0\xBB",
                           "Plus le caneton flotte, plus il s'\xE9vanouit.",
                           "Si la vache dansait, elle rirait.",
                           "Le chat est plus violet que ma cousine.",
                           "On raconte que chaque chat danse.",
                           "Une certaine Ursule danse \xE0 la Saint-Glinglin.",
                           "Morbleu, le chat danse\xA0!",
                           "Quand le chat danse, on rit.",
                           "Il dit que nous avons dans\xE9.",
                           "Nous nous sommes enrhum\xE9s en avril.",
                           "S'il papotait, il rirait.",
                           "S'ils dansaient, nous chanterions.",
                           "N'importe quel chat sait danser.",
                           "Certains chats sont belges.",
                           "Le chat est tr\xE8s jaloux.",
                           "On dit qu'il y a un chat.",
                           "Laissez mijoter un quart d'heure.",
                           "Chaque fois que le chat ne rit plus, on danse.",
                           "Chaque chat danse.",
                           "Gontran crie \xE0 tue-t\xEAte.",
                           "Le chat reste triste la nuit.",
                           "Gontran rit avec Ursule."}) {
    EXPECT_TRUE(FrenchFaults(good, french).empty()) << cp1252::ToUtf8(good);
  }
  for (const char* bad :
       {"Ils avouent\xA0: \xAB\xA0Moi, je disparais\xA0!\xA0\xBB",
        "Ignace et Ernestine annoncent\xA0: \xAB\xA0Mon royaume pour un chat\xA0!\xA0\xBB",
        "Ils ont dit\xA0: \xAB\xA0Qui veut un chat que je chatouille\xA0?\xA0\xBB",
        "Gontran a toujours dit\xA0: \xAB\xA0O\xF9 est pass\xE9 le chat\xA0?\xA0\xBB",
        "Gontran demande\xA0: \xAB\xA0Le chat dort.\xA0\xBB",
        "Le chat n'est pas aussi violet que chaque cousine.",
        "Plus le caneton flotte, plus elle s'\xE9vanouit.",
        "Moins la girafe danse, plus il se gratte.",
        "Si les danseuses sautillaient, il se gratterait.",
        "Si la vache dansait, il rirait.",
        "Les th\xE9i\xE8res s'envolent lorsqu'ils s'\xE9vanouissent.",
        "Quand le chat danse, elle rit.",
        "Le chat rit pendant qu'elle danse.",
        "Selon la rumeur, il danse.",
        "Il a dit que nous avons dans\xE9.",
        "Morbleu\xA0: le chat danse\xA0!",
        "Une rencontre vous attend \xE0 Saint-Glinglin.",
        "Une certaine nouvelle archiduchesse danse.",
        "Nous nous sommes enrhum\xE9s une fois par si\xE8"
        "cle.",
        "J'ai dans\xE9 tous les lundis.",
        "S'il papotait, votre licorne rirait.",
        "S'il dort, chaque anguille s'\xE9"
        "parpillera.",
        "N'importe quel magicien n'a jamais ri.",
        "N'importe quel boulanger a ri.",
        "N'importe quelle brosse \xE9tait triste.",
        "Les g\xE9"
        "ants semblent tr\xE8s gigantesques.",
        "Il devient trop unijambiste.",
        "Le chat est tout \xE0 fait belge.",
        "Quand l'y\xE9ti flotte, on rit.",
        "Laissez mijoter un quart dheure.",
        "Aujourdhui, le chat dort.",
        "Chaque flamant n'a jamais \xE9t\xE9 nerveux.",
        "Curieusement, chaque chat ne rit plus.",
        "Le morse se fait passer pour un pr\xE9tendu chat.",
        "La moindre ombrelle est moins ridicule que le chat.",
        "Pour r\xE9ussir la tarte, il faut sculpter le chat pour \xE9pater Ursule.",
        "Ces temps-ci, ces chats dansent.",
        "Entre nous, nous dansons.",
        "Tant qu'un flamant s'endort, on rit.",
        "Le chat reste assoiff\xE9 trois fois par jour.",
        "Nos armoires barbotent \xE0 tue-t\xEAte.",
        "Mademoiselle Lagrenouille s'\xE9"
        "crie\xA0: \xAB\xA0Jamais sans Ma\xEEtre Lagrenouille\xA0!\xA0\xBB",
        "Gontran demande\xA0: \xAB\xA0O\xF9 est Gontran\xA0?\xA0\xBB",
        "Le moustique dort \xE0 la pr\xE9"
        "fecture et le chat \xE0 la sous-pr\xE9"
        "fecture.",
        "Les \xE9ponges sont devenues d\xE9guis\xE9"
        "es.",
        "Plus Ursule lit quelques romans, moins elle dort.",
        "Curieusement, ce gondolier curieux danse.",
        "Heureusement, le chat est malheureux.",
        "Ma haie dort en hibernant.",
        "Les \xE9ponges deviennent enrhum\xE9"
        "es en octobre.",
        "Il rit gr\xE2"
        "ce au sacr\xE9 opticien."}) {
    EXPECT_FALSE(FrenchFaults(bad, french).empty()) << cp1252::ToUtf8(bad);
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
