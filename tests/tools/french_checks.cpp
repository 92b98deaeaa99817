#include "french_checks.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "base/cp1252.hpp"
#include "generator/expand.hpp"

namespace jacassine::generator::french {
namespace {

namespace analysis = tool::analysis;

bool IsSpace(unsigned char c) { return c == ' ' || c == 0xA0; }

bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0x8A || c == 0x8C || c == 0x8E ||
         c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool StartsWith(std::string_view s, std::string_view start) { return s.rfind(start, 0) == 0; }

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsSubjectPronoun(std::string_view word) {
  return IsOneOf(word, {"il", "elle", "ils", "elles"});
}

// Whether `pattern` occurs in `s` at a position that `at` accepts.
template <typename At>
bool AnyAt(std::string_view s, std::string_view pattern, At at) {
  for (std::size_t i = s.find(pattern); i != std::string_view::npos; i = s.find(pattern, i + 1)) {
    if (at(i)) return true;
  }
  return false;
}

// A quoted reply: who says it (the words before the colon) and what is said.
struct Quote {
  explicit Quote(const std::string& s) {
    colon = s.find("\xA0: \xAB");
    const std::size_t close = s.rfind('\xBB');
    found = colon != std::string::npos && close != std::string::npos && close > colon;
    if (!found) return;
    speaker = std::string_view(s).substr(0, colon);
    reply = LowerWords(s.substr(colon, close - colon));
    question = s.compare(close - 2, 2, "?\xA0") == 0;  // close > colon + 3
  }
  bool found = false;
  std::size_t colon = 0;
  std::string_view speaker;
  std::vector<std::string> reply;
  bool question = false;
};

// Whether a verb that asks comes before the colon of a quote.
bool AsksBefore(const Text& t, const Quote& q, const FrenchWords& french) {
  bool asks = t.s.find("on peut lire") < q.colon;
  for (const std::string& verb : french.asking) asks = asks || t.s.find(verb) < q.colon;
  return asks;
}

// A pronoun right after one noun takes its gender and number: the opening names the noun, the
// pronoun is the first word of the next clause, and these would be slips.
struct Opening {
  std::string_view start;
  std::initializer_list<std::string_view> wrong;
};
const Opening kOpenings[] = {{"plus le ", {"elle", "elles", "ils"}},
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

bool WrongPronounAfterItsNoun(const Text& t, const FrenchWords&) {
  for (const Opening& o : kOpenings) {
    if (!StartsWith(t.s, o.start) || t.after_comma.empty()) continue;
    const std::vector<std::string>& next = t.after_comma;
    const std::size_t pronoun = next[0] == "plus" || next[0] == "moins" ? 1 : 0;
    if (pronoun < next.size() && IsOneOf(next[pronoun], o.wrong)) return true;
  }
  return false;
}

// Two linked clauses have no il, elle, ils, elles: after "les th\xE9i\xE8res s'envolent",
// "lorsqu'ils..." looks like the same noun in the wrong gender.
bool PronounInALinkedClause(const Text& t, const FrenchWords&) {
  const std::vector<std::string>& words = t.words;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    const std::string& w = words[i];
    const bool linking = w == "quand" || w == "lorsqu" || w == "puisqu" ||
                         (w == "qu" && i > 0 &&
                          IsOneOf(words[i - 1], {"pendant", "tandis", "parce", "depuis", "d\xE8s",
                                                 "tant", "maintenant", "alors", "bien", "fois"})) ||
                         (w == "o\xF9" && i > 0 && words[i - 1] == "moment");
    if (linking && IsSubjectPronoun(words[i + 1])) return true;
  }
  return false;
}

// Nor right after a linked clause or a source: "selon la rumeur, il..." reads as "la rumeur"
// ("selon toute vraisemblance" names no one).
bool PronounAfterALinkedClause(const Text& t, const FrenchWords&) {
  static const std::string_view kOpeningsBeforeAClause[] = {
      "quand ",         "lorsque",       "lorsqu'", "pendant qu", "tant qu", "d\xE8s qu",
      "chaque fois qu", "maintenant qu", "comme ",  "depuis qu",  "selon ",  "d'apr\xE8s "};
  if (t.after_comma.empty() || !IsSubjectPronoun(t.after_comma[0])) return false;
  if (StartsWith(t.s, "selon toute")) return false;
  for (std::string_view start : kOpeningsBeforeAClause) {
    if (StartsWith(t.s, start)) return true;
  }
  return false;
}

// "Il chuchote", "S'il papotait", "Bien entendu, elles...": each sentence is read alone, so a
// subject pronoun before any noun or name points to no one. The impersonal "il" of "il y a",
// "il faut", "il para\xEEt", "il \xE9tait une fois" and the weather names no one and needs no one.
bool PronounWithNothingToPointTo(const Text& t, const FrenchWords& french) {
  static const std::set<std::string, std::less<>> kDeterminers = {
      "le",    "la",       "les",       "l",        "un",        "une",  "des",   "du",   "au",
      "aux",   "mon",      "ma",        "mes",      "ton",       "ta",   "tes",   "son",  "sa",
      "ses",   "notre",    "nos",       "votre",    "vos",       "leur", "leurs", "ce",   "cet",
      "cette", "ces",      "chaque",    "quelques", "plusieurs", "deux", "trois", "sept", "douze",
      "mille", "certains", "certaines", "tous",     "toutes"};
  const std::vector<std::string>& words = t.words;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (kDeterminers.count(w) || french.names.count(w)) return false;
    // "faut-il", "y a-t-il", "est-il bien raisonnable": the impersonal il after its verb.
    const bool inverted =
        i > 0 && (IsOneOf(words[i - 1], {"faut", "vaut"}) ||
                  (words[i - 1] == "t" && i > 1 && words[i - 2] == "a") ||
                  (words[i - 1] == "est" && i + 1 < words.size() && words[i + 1] == "bien"));
    if (!IsSubjectPronoun(w) || inverted) continue;
    std::size_t next = i + 1;
    if (w == "il" && next < words.size() && IsOneOf(words[next], {"ne", "n"})) ++next;
    const bool impersonal =
        w == "il" && next < words.size() &&
        (IsOneOf(words[next], {"y", "faut", "vaut", "para\xEEt"}) ||
         french.weather.count(words[next]) ||
         (words[next] == "\xE9tait" && next + 1 < words.size() && words[next + 1] == "une"));
    if (!impersonal) return true;
  }
  return false;
}

// "Chaque chat", "plus d'un chat" as a subject (first, after a comma or after "que") whose clause,
// up to the next comma, holds a negation; "chaque fois que" is no subject.
bool NegatedSubject(const Text& t, std::string_view determiner) {
  return AnyAt(t.s, determiner, [&](std::size_t at) {
    const bool subject = at == 0 || (at >= 2 && t.s.compare(at - 2, 2, ", ") == 0) ||
                         (at >= 4 && t.s.compare(at - 4, 4, "que ") == 0);
    if (!subject || t.s.compare(at + determiner.size(), 4, "fois") == 0) return false;
    for (const std::string& w : LowerWords(t.s.substr(at, t.s.find(", ", at) - at))) {
      if (IsOneOf(w, {"ne", "n"})) return true;
    }
    return false;
  });
}

// "Si la vache chatouillait la girafe, elle...": the object of the hypothesis has the gender and
// number of the pronoun that takes up its subject, so the pronoun could be either.
bool PronounThatCouldBeTheObject(const Text& t, const FrenchWords&) {
  if (!StartsWith(t.s, "si ") || t.after_comma.empty()) return false;
  static const std::vector<std::string_view> kMasculine = {"le", "un", "ce",
                                                           "cet"};  // "mon" may be "mon ombrelle"
  static const std::vector<std::string_view> kFeminine = {"la", "une", "ma", "cette"};
  const std::string& pronoun = t.after_comma[0];
  if (pronoun != "il" && pronoun != "elle") return false;
  const std::vector<std::string_view>& same = pronoun == "il" ? kMasculine : kFeminine;
  const std::vector<std::string> clause = LowerWords(t.s.substr(0, t.s.find(", ")));
  // The subject's determiner is the clause's second word; another noun of the clause comes after
  // its verb or in a relative ("si la vache que ma cousine peint..."), not after "de", which
  // belongs to the subject ("la vache de la dernière chance").
  for (std::size_t i = 3; i < clause.size(); ++i) {
    if (std::find(same.begin(), same.end(), clause[i]) != same.end() &&
        !IsOneOf(clause[i - 1], {"de", "d"}))
      return true;
  }
  return false;
}

bool QuelquesInPlusMoins(const Text& t, const FrenchWords&) {
  const bool frame =
      (StartsWith(t.s, "plus ") || StartsWith(t.s, "moins ")) && !StartsWith(t.s, "plus d'") &&
      (t.s.find(", plus ") != std::string::npos || t.s.find(", moins ") != std::string::npos);
  return frame && t.s.find(" quelques ") != std::string::npos;
}

}  // namespace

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

std::vector<std::string> LowerWords(std::string_view s) {
  std::vector<std::string> words(1);
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (IsLetter(c)) {
      words.back() += static_cast<char>(base::cp1252::Fold(c));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

std::string Lower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) c = static_cast<char>(base::cp1252::Fold(static_cast<unsigned char>(c)));
  return lower;
}

FrenchWords FrenchWordsOf(const analysis::Model& model) {
  FrenchWords french;
  auto lower_words_of = [&model](std::initializer_list<std::string_view> rules, auto add) {
    for (std::string_view rule : rules) {
      for (const std::string& word : Words(model, rule)) add(Lower(word));
    }
  };
  lower_words_of({"[DemanderIl]", "[DemanderIls]"},
                 [&](std::string w) { french.asking.push_back(std::move(w)); });
  lower_words_of({"[DireIls]", "[DemanderIls]"},
                 [&](std::string w) { french.plural_speaking.push_back(std::move(w)); });
  lower_words_of({"[Interjection]"},
                 [&](std::string w) { french.interjections.push_back(std::move(w)); });
  lower_words_of({"[Degre]"},
                 [&](const std::string& w) { french.degrees.insert(LowerWords(w).back()); });
  lower_words_of({"[AdjEtatMS]", "[AdjEtatFS]", "[AdjEtatMP]", "[AdjEtatFP]"},
                 [&](std::string w) { french.ungradable.insert(std::move(w)); });
  lower_words_of({"[PrenomM]", "[PrenomF]", "[PrenomMAutre]", "[PrenomFAutre]", "[NomMonsieur]",
                  "[NomMaitre]", "[NomMadame]", "[NomMademoiselle]"},
                 [&](std::string w) { french.names.insert(std::move(w)); });
  lower_words_of({"[Ville]", "[VilleLieu]", "[VilleTitre]"}, [&](const std::string& w) {
    const std::vector<std::string> words = LowerWords(w);
    french.towns.insert(
        *std::max_element(words.begin(), words.end(),
                          [](const auto& a, const auto& b) { return a.size() < b.size(); }));
  });
  lower_words_of({"[Pleuvoir]"}, [&](std::string w) { french.weather.insert(std::move(w)); });
  return french;
}

Text::Text(std::string_view sentence) : made(sentence), s(Lower(sentence)), words(LowerWords(s)) {
  const std::size_t comma = s.find(", ");
  if (comma != std::string::npos) after_comma = LowerWords(std::string_view(s).substr(comma));
}

const std::vector<Clash>& Clashes() {
  static const std::vector<Clash> kClashes = {
      {"passer pour", "pr\xE9tendu", "Le morse se fait passer pour un pr\xE9tendu chat."},
      {"passer pour", "soi-disant", "Le morse se fait passer pour un soi-disant chat."},
      {"en r\xE9"
       "alit\xE9",
       "pr\xE9tendu",
       "Le morse est en r\xE9"
       "alit\xE9 un pr\xE9tendu chat."},
      {"en r\xE9"
       "alit\xE9",
       "soi-disant",
       "Le morse est en r\xE9"
       "alit\xE9 un soi-disant chat."},
      {"le moindre", " moins ", "Le moindre chat est moins ridicule que Gontran."},
      {"la moindre", " moins ", "La moindre ombrelle est moins ridicule que le chat."},
      {"pour r\xE9ussir", " pour ",
       "Pour r\xE9ussir la tarte, il faut sculpter le chat pour \xE9pater Ursule."},
      {"surprise g\xE9n\xE9rale", "g\xE9n\xE9ral",
       "\xC0 la surprise g\xE9n\xE9rale, le g\xE9n\xE9ral danse."},
      {"entre nous, ", "nous ", "Entre nous, nous dansons."},
      {"ces temps-ci, ", "ces ", "Ces temps-ci, ces chats dansent."},
      {"de nos jours, ", "nos ", "De nos jours, nos chats dansent."},
      {"tant qu", "endor", "Tant qu'un flamant s'endort, on rit."},
      {"reste ", "fois par", "Le chat reste assoiff\xE9 trois fois par jour."},
      {"restent ", "fois par", "Les chats restent tristes une fois par an."},
      {"redevient ", "fois par", "Le chat redevient triste une fois par an."},
      {"redeviennent ", "fois par", "Les chats redeviennent tristes une fois par an."},
      {"pr\xE9"
       "fecture",
       "pr\xE9"
       "fecture",
       "Le moustique dort \xE0 la pr\xE9"
       "fecture et le chat \xE0 la sous-pr\xE9"
       "fecture."},
      {"curieusement", "curieu", "Curieusement, ce gondolier curieux danse."},
      {"heureusement", "heureu", "Heureusement, le chat est malheureux."},
      {"chose \xE9trange", "\xE9trange", "Chose \xE9trange, le chat est \xE9trange."},
      {"officiellement", "officiel", "Officiellement, le chat est officiel."},
      {" dort ", "en hibernant", "Ma haie dort en hibernant."},
      {" dorment ", "en hibernant", "Mes haies dorment en hibernant."},
  };
  return kClashes;
}

const Clash* ClashIn(const Text& t) {
  for (const Clash& clash : Clashes()) {
    const std::size_t at = t.s.find(clash.first);
    if (at != std::string::npos &&
        t.s.find(clash.then, at + clash.first.size()) != std::string::npos)
      return &clash;
  }
  return nullptr;
}

const std::vector<Check>& Checks() {
  using W = const FrenchWords&;
  static const std::vector<Check> kChecks = {
      // The finishing pass and French typography.
      {"error text",
       [](const Text& t, W) { return t.made.find(kErrorText) != std::string::npos; },
       {"Le chat**erreur**."},
       {"Le chat dort."}},
      {"slash left",
       [](const Text& t, W) { return t.made.find('/') != std::string::npos; },
       {"Le/l' chat.", "Le chat/chien dort."},
       {"Le chat dort."}},
      {"stray apostrophe",
       // An apostrophe belongs after a letter (l'arbre, aujourd'hui), and a form ending in one is
       // joined to its word (l'arbre, not l' arbre); anywhere else it is a mark left.
       [](const Text& t, W) {
         for (std::size_t i = 0; i < t.made.size(); ++i) {
           const auto c = static_cast<unsigned char>(t.made[i]);
           const auto before = static_cast<unsigned char>(i > 0 ? t.made[i - 1] : '\0');
           if ((c == '\'' && !IsLetter(before)) || (IsSpace(c) && before == '\'')) return true;
         }
         return false;
       },
       {"Un 'homme.", "'Hiver.", "Il a peur du l' chat."},
       {"L'\xC9gypte\xA0!", "Aujourd'hui, le chat dort."}},
      {"double space",
       [](const Text& t, W) {
         return std::adjacent_find(t.made.begin(), t.made.end(), [](char a, char b) {
                  return IsSpace(static_cast<unsigned char>(a)) &&
                         IsSpace(static_cast<unsigned char>(b));
                }) != t.made.end();
       },
       {"Le  chat.", "Il dit\xA0 : oui."},
       {"Le chat dort."}},
      {"space before , or .",
       [](const Text& t, W) {
         for (std::size_t i = 1; i < t.made.size(); ++i) {
           if ((t.made[i] == ',' || t.made[i] == '.') &&
               IsSpace(static_cast<unsigned char>(t.made[i - 1])))
             return true;
         }
         return false;
       },
       {"Le chat .", "Le chat\xA0, le chien."},
       {"Le chat, le chien."}},
      {"ordinary space before ? ! : ; \xBB or after \xAB",
       // The wrap breaks at ordinary spaces: the space that binds ? ! : ; and the closing quote to
       // the word before, or the opening quote to the word after, is the no-break space 0xA0.
       [](const Text& t, W) {
         for (std::size_t i = 1; i < t.made.size(); ++i) {
           const char c = t.made[i], before = t.made[i - 1];
           if (std::string_view("?!:;\xBB").find(c) != std::string_view::npos && before == ' ')
             return true;
           if (c == ' ' && before == '\xAB') return true;
         }
         return false;
       },
       {"Quoi ?", "Non !", "Il dit : \xAB\xA0Non\xA0!\xA0\xBB", "Ah ; oui.",
        "\xAB Non\xA0!\xA0\xBB", "\xAB\xA0Non\xA0! \xBB"},
       {"Gontran dit\xA0: \xAB\xA0Non\xA0!\xA0\xBB",
        "\xAB\xA0"
        "Aujourd'hui\xA0?\xA0\xBB"}},
      {"unmatched quote marks",
       [](const Text& t, W) {
         return std::count(t.made.begin(), t.made.end(), '\xAB') !=
                std::count(t.made.begin(), t.made.end(), '\xBB');
       },
       {"Gontran dit\xA0: J'ai faim\xA0!\xA0\xBB", "Gontran dit\xA0: \xAB\xA0J'ai faim\xA0!"},
       {"Gontran dit\xA0: \xAB\xA0J'ai faim\xA0!\xA0\xBB"}},
      {"de le, \xE0 les",
       // "de le" and "\xE0 les" contract (du, aux); the sample grammar puts no object pronoun
       // after them.
       [](const Text& t, W) {
         for (std::string_view pair : {"de le ", "de les ", "\xE0 le ", "\xE0 les "}) {
           if (AnyAt(t.made, pair, [&](std::size_t at) {
                 return at == 0 || !IsLetter(static_cast<unsigned char>(t.made[at - 1]));
               }))
             return true;
         }
         return false;
       },
       {"Il parle \xE0 le duc.", "Le chat rit de les voir."},
       {"Il parle au duc.", "Le chat vide le seau."}},
      {"no capital first letter",
       // An opening quote or a dash may come before it.
       [](const Text& t, W) {
         const std::size_t first = t.made.find_first_not_of(" \xA0\xAB\x97\x96");
         const auto c =
             static_cast<unsigned char>(first == std::string::npos ? '\0' : t.made[first]);
         return !IsLetter(c) || base::cp1252::ToUpper(c) != c;
       },
       {"le chat dort.", "\xE9t\xE9.", "'Hiver.", ""},
       {"\xC9t\xE9.", "\xAB\xA0Non\xA0!\xA0\xBB"}},
      {"no final . ! ? or \xBB",
       [](const Text& t, W) {
         return t.made.empty() ||
                std::string_view(".!?\xBB").find(t.made.back()) == std::string_view::npos;
       },
       {"Le chat", "Le chat dort,"},
       {"Le chat dort\xA0!", "Le chat dort."}},

      // What a strict reader marks.
      {"a plural speaker says je",
       [](const Text& t, W french) {
         const Quote q(t.s);
         if (!q.found) return false;
         bool plural = false;  // the colon follows a verb a plural speaker speaks with
         for (const std::string& verb : french.plural_speaking) {
           plural = plural || EndsWith(q.speaker, " " + verb);
         }
         return plural && std::any_of(q.reply.begin(), q.reply.end(), [](const std::string& w) {
                  return IsOneOf(w, {"je", "j", "me", "m", "moi", "mon", "ma", "mes"});
                });
       },
       {"Les chats avouent\xA0: \xAB\xA0Moi, je disparais\xA0!\xA0\xBB",
        "Ignace et Ernestine annoncent\xA0: \xAB\xA0Mon royaume pour un chat\xA0!\xA0\xBB",
        "Les chats ont dit\xA0: \xAB\xA0Qui veut un chat que je chatouille\xA0?\xA0\xBB"},
       {"Les chats avouent\xA0: \xAB\xA0Nous disparaissons\xA0!\xA0\xBB",
        "Gontran dit lentement\xA0: \xAB\xA0Moi, je disparais\xA0!\xA0\xBB"}},
      {"a quoted question without a verb that asks",
       [](const Text& t, W french) {
         const Quote q(t.s);
         return q.found && q.question && !AsksBefore(t, q, french);
       },
       {"Gontran a toujours dit\xA0: \xAB\xA0O\xF9 est pass\xE9 le chat\xA0?\xA0\xBB"},
       {"Gontran demande\xA0: \xAB\xA0O\xF9 est pass\xE9 le chat\xA0?\xA0\xBB",
        "Sur la porte du placard, on peut lire\xA0: \xAB\xA0Qui est l\xE0\xA0?\xA0\xBB"}},
      {"an asking verb without a question",
       [](const Text& t, W french) {
         const Quote q(t.s);
         return q.found && !q.question && AsksBefore(t, q, french) &&
                t.s.find("on peut lire") > q.colon;
       },
       {"Gontran demande\xA0: \xAB\xA0Le chat dort.\xA0\xBB"},
       {"Gontran demande\xA0: \xAB\xA0O\xF9 est pass\xE9 le chat\xA0?\xA0\xBB",
        "Sur la porte du placard, on peut lire\xA0: \xAB\xA0Le chat dort.\xA0\xBB"}},
      {"chaque in a comparison",
       // "plus violet que chaque cousine": the term of a comparison is someone, not everyone in
       // turn.
       [](const Text& t, W) {
         return AnyAt(t.s, "que chaque", [&](std::size_t at) {
           const std::vector<std::string> before = LowerWords(t.s.substr(0, at));
           for (std::size_t i = before.size() > 3 ? before.size() - 3 : 0; i < before.size(); ++i) {
             if (IsOneOf(before[i], {"plus", "moins", "aussi"})) return true;
           }
           return false;
         });
       },
       {"Le chat n'est pas aussi violet que chaque cousine.",
        "Le chat danse plus que chaque cousine."},
       {"Le chat est plus violet que ma cousine.", "On raconte que chaque chat danse."}},
      {"a pronoun of another gender or number after its noun",
       WrongPronounAfterItsNoun,
       {"Plus le caneton flotte, plus elle s'\xE9vanouit.",
        "Moins la girafe danse, plus il se gratte.",
        "Si les danseuses sautillaient, il se gratterait.", "Si la vache dansait, il rirait."},
       {"Plus le caneton flotte, plus il s'\xE9vanouit.", "Si la vache dansait, elle rirait.",
        "Si les vaches dansaient, elles riraient."}},
      {"il or elle in a linked clause",
       PronounInALinkedClause,
       {"Les th\xE9i\xE8res s'envolent lorsqu'ils s'\xE9vanouissent.",
        "Le chat rit pendant qu'elle danse.", "Le chat rit au moment o\xF9 il danse."},
       {"Le chat rit pendant qu'on danse.", "On dit qu'il y a un chat."}},
      {"il or elle after a linked clause or a source",
       PronounAfterALinkedClause,
       {"Quand le chat danse, elle rit.", "Selon la rumeur, il danse."},
       {"Quand le chat danse, on rit.", "Selon toute vraisemblance, il danse."}},
      {"il or elle with nothing to point to",
       PronounWithNothingToPointTo,
       {"Il chuchote\xA0: \xAB\xA0Non\xA0!\xA0\xBB", "S'ils dansaient, nous chanterions.",
        "Bien entendu, elles s'ennuieront.", "Contre toute attente, il danse."},
       {"Le chat dort, et il r\xEAve.", "Il y a un chat, et il dort.", "Gontran dit qu'il danse.",
        "Il y avait jadis un chat qui dormait.", "Il \xE9tait une fois un chat.",
        "Il ne faut jamais r\xE9veiller le chat.", "Faut-il danser\xA0?", "Y a-t-il un chat\xA0?",
        "Est-il bien raisonnable de danser\xA0?", "Il tombe des chats sur Paris.",
        "Si Ursule dansait, elle rirait."}},
      {"a pronoun that could be the object",
       PronounThatCouldBeTheObject,
       {"Si la vache chatouillait la girafe, elle rirait.",
        "Si le chat mordait un poisson, il dormirait.",
        "Si la vache que ma cousine peint dansait, elle rirait."},
       {"Si la vache chatouillait le chat, elle rirait.", "Si la vache dansait, elle rirait.",
        "Si la vache de la derni\xE8re chance dansait, elle rirait.",
        "Si les vaches chatouillaient les girafes, nous ririons."}},
      {"a noun subject after s'il",
       // "S'il papotait, votre licorne...": after "s'il", a noun subject of either gender reads
       // as the pronoun's own noun, so the main clause's subject is a pronoun.
       [](const Text& t, W) {
         return (StartsWith(t.s, "s'il ") || StartsWith(t.s, "s'ils ")) && !t.after_comma.empty() &&
                !IsOneOf(t.after_comma[0], {"je", "j", "nous", "vous", "il", "ils", "on"});
       },
       {"S'il papotait, votre licorne rirait.", "S'il dort, chaque anguille s'\xE9parpillera."},
       {"S'il papotait, il rirait.", "S'ils dansaient, nous chanterions."}},
      {"n'importe quel with a negation or a past",
       // "N'importe quel" says any one at all: a generic present, never a negation or one past
       // event.
       [](const Text& t, W) {
         const std::size_t any = t.s.find("n'importe quel");
         if (any == std::string::npos) return false;
         for (const std::string& w : LowerWords(t.s.substr(any + 14))) {
           if (IsOneOf(w, {"ne", "n", "a", "ont"}) ||
               (w.size() > 4 && (EndsWith(w, "ait") || EndsWith(w, "aient"))))
             return true;
         }
         return false;
       },
       {"N'importe quel magicien n'a jamais ri.", "N'importe quel boulanger a ri.",
        "N'importe quelle brosse \xE9tait triste."},
       {"N'importe quel chat sait danser."}},
      {"chaque with a negation",
       // "Chaque" takes each one in turn: a negation says none ("aucun ... n'a jamais").
       [](const Text& t, W) { return NegatedSubject(t, "chaque "); },
       {"Chaque flamant n'a jamais \xE9t\xE9 nerveux.", "Curieusement, chaque chat ne rit plus.",
        "On dit que chaque chat ne rit plus."},
       {"Chaque fois que le chat ne rit plus, on danse.", "Chaque chat danse.",
        "Chaque chat danse, et Gontran ne rit plus."}},
      {"plus d'un with a negation",
       // "Plus d'un" counts those who do: "plus d'un hamster n'engloutit jamais" counts none.
       [](const Text& t, W) { return NegatedSubject(t, "plus d'un"); },
       {"Plus d'un hamster n'engloutit jamais de langouste.",
        "Figurez-vous que plus d'une passoire ne grelotte plus."},
       {"Plus d'un hamster engloutit des langoustes.",
        "Gontran n'engloutit jamais plus d'une langouste."}},
      {"words that clash in one sentence",
       [](const Text& t, W) { return ClashIn(t) != nullptr; },
       {"Entre nous, nous dansons.", "Ma haie dort en hibernant."},
       {"Nous dansons entre nous.", "Le chat reste triste la nuit."}},
      {"a result participle after devenir",
       // One becomes what one can be, not what was done to one: "est devenu d\xE9guis\xE9".
       [](const Text& t, W) {
         for (std::string_view becoming : {"devenu", "devien", "redeviendr"}) {
           const std::size_t at = t.s.find(becoming);
           if (at == std::string::npos) continue;
           const std::string_view rest =
               std::string_view(t.s).substr(at, t.s.find_first_of(",.", at) - at);
           for (std::string_view done :
                {"d\xE9guis", "endormi", "ensorcel", "apprivois", "hant\xE9", "enrhum\xE9"}) {
             if (rest.find(done) != std::string_view::npos) return true;
           }
         }
         return false;
       },
       {"Les \xE9ponges sont devenues d\xE9guis\xE9"
        "es.",
        "Les \xE9ponges deviennent enrhum\xE9"
        "es en octobre.",
        "Le chat redeviendra ensorcel\xE9."},
       {"Les \xE9ponges deviennent bleues.", "Le chat devenu roi dort, d\xE9guis\xE9."}},
      {"quelques in plus ... moins",
       // The more one does, the more of it: "plus il r\xE9pare de radis", never "quelques radis".
       QuelquesInPlusMoins,
       {"Plus Ursule lit quelques romans, moins elle dort."},
       {"Plus Ursule lit de romans, moins elle dort.", "Ursule lit quelques romans.",
        "Plus d'un chat repeint quelques abeilles, et Ursule dort."}},
      {"\xE0 tue-t\xEAte without a cry",
       // "\xE0 tue-t\xEAte" goes with a cry or a song only.
       [](const Text& t, W) {
         const std::size_t shout = t.s.find("\xE0 tue-t\xEAte");
         if (shout == std::string::npos) return false;
         const std::string_view before = std::string_view(t.s).substr(0, shout);
         return before.find("cri") == std::string::npos &&
                before.find("chant") == std::string::npos &&
                before.find("hurl") == std::string::npos;
       },
       {"Nos armoires barbotent \xE0 tue-t\xEAte."},
       {"Gontran crie \xE0 tue-t\xEAte.", "Nos armoires chantent \xE0 tue-t\xEAte."}},
      {"the same name or town twice",
       // One name is one person, one town one place: "Mademoiselle Lagrenouille ... Ma\xEEtre
       // Lagrenouille", "la duchesse d'\xC9tretat s'\xE9gare \xE0 \xC9tretat" read as slips.
       [](const Text& t, W french) {
         for (auto it = t.words.begin(); it != t.words.end(); ++it) {
           if ((french.names.count(*it) || french.towns.count(*it)) &&
               std::find(it + 1, t.words.end(), *it) != t.words.end())
             return true;
         }
         return false;
       },
       {"Mademoiselle Lagrenouille s'\xE9"
        "crie\xA0: \xAB\xA0Jamais sans Ma\xEEtre "
        "Lagrenouille\xA0!\xA0\xBB",
        "Gontran demande\xA0: \xAB\xA0O\xF9 est Gontran\xA0?\xA0\xBB",
        "La duchesse d'Oulan-Bator s'\xE9gare \xE0 Oulan-Bator."},
       {"Gontran rit avec Ursule.", "La duchesse de Quimper s'\xE9gare \xE0 Oulan-Bator."}},
      {"sacr\xE9 after a definite article",
       // "Sacr\xE9" as a mark of feeling needs un, ce or mon: "le sacr\xE9 opticien" reads as holy.
       [](const Text& t, W) {
         for (std::string_view definite :
              {"le sacr\xE9", "la sacr\xE9", "les sacr\xE9", "au sacr\xE9", "aux sacr\xE9",
               "du sacr\xE9", "des sacr\xE9"}) {
           if (t.s.find(definite) != std::string::npos) return true;
         }
         return false;
       },
       {"Il rit gr\xE2"
        "ce au sacr\xE9 opticien.",
        "La sacr\xE9"
        "e girafe danse."},
       {"Ce sacr\xE9 chat dort.", "Un sacr\xE9 chat dort."}},
      {"elision before y",
       // The finishing pass elides before a lower-case y: "l'y\xE9ti".
       [](const Text& t, W) {
         for (std::size_t i = 0; i + 1 < t.words.size(); ++i) {
           if (t.words[i] == "l" && t.words[i + 1][0] == 'y') return true;
         }
         return false;
       },
       {"Quand l'y\xE9ti flotte, on rit."},
       {"Le y\xE9ti flotte."}},
      {"an apostrophe lost before h",
       // It takes the apostrophe of a literal "d'heure" for the mark of an h muet: "dheure".
       [](const Text& t, W) {
         return std::any_of(t.words.begin(), t.words.end(), [](const std::string& w) {
           return w.find("dh") != std::string::npos || StartsWith(w, "lh");
         });
       },
       {"Laissez mijoter un quart dheure.", "Aujourdhui, le chat dort.", "Le chat mange lhuile."},
       {"Laissez mijoter un quart d'heure.", "Le chat mange l'huile."}},
      {"a degree before an adjective that has none",
       // "tr\xE8s gigantesque", "trop unijambiste": a degree only before what has degrees.
       [](const Text& t, W french) {
         for (std::size_t i = 0; i + 1 < t.words.size(); ++i) {
           if (french.degrees.count(t.words[i]) && french.ungradable.count(t.words[i + 1]))
             return true;
         }
         return false;
       },
       {"Les g\xE9"
        "ants semblent tr\xE8s gigantesques.",
        "Il devient trop unijambiste.", "Le chat est tout \xE0 fait belge."},
       {"Le chat est tr\xE8s jaloux.", "Le chat est belge."}},
      {"a past or future speech verb before que",
       // After "a dit", "dira", the clause after "que" would change tense: the grammar does not.
       [](const Text& t, W) {
         for (std::string_view past :
              {" a dit qu", " ont dit qu", "toujours dit qu", " dira qu", " diront qu"}) {
           if (t.s.find(past) != std::string::npos) return true;
         }
         return false;
       },
       {"Gontran a dit que nous avons dans\xE9.", "Gontran dira qu'on danse."},
       {"Gontran dit que nous avons dans\xE9."}},
      {"a habit after a past tense",
       // A past tense of one event takes no habit or date to come: "nous nous sommes enrhum\xE9s
       // une fois par si\xE8" "cle".
       [](const Text& t, W) {
         for (std::string_view perfect : {"ai ", "avons ", "avez ", "sommes "}) {
           const bool habit = AnyAt(t.s, perfect, [&](std::size_t at) {
             if (at > 0 && t.s[at - 1] != ' ' && t.s[at - 1] != '\'') return false;
             const std::size_t participle_end = t.s.find(' ', at + perfect.size());
             if (participle_end == std::string::npos) return false;
             const std::string_view rest = std::string_view(t.s).substr(participle_end + 1);
             for (std::string_view h :
                  {"tous les ans", "tous les jours", "une fois par", "trois fois par",
                   "un jeudi sur", "les jours de", "\xE0 la fin du monde"}) {
               if (StartsWith(rest, h)) return true;
             }
             return false;
           });
           if (habit) return true;
         }
         return false;
       },
       {"Nous nous sommes enrhum\xE9s une fois par si\xE8"
        "cle.",
        "J'ai dans\xE9 tous les ans \xE0 P\xE2ques."},
       {"Nous nous sommes enrhum\xE9s en avril.", "Je danse tous les lundis.",
        "J'ai escamot\xE9 tous les moines."}},
      {"an interjection before a colon",
       // An interjection is followed by a comma or stands alone, never by a colon.
       [](const Text& t, W french) {
         for (const std::string& word : french.interjections) {
           if (StartsWith(t.s, word + "\xA0:")) return true;
         }
         return false;
       },
       {"Morbleu\xA0: le chat danse\xA0!"},
       {"Morbleu, le chat danse\xA0!"}},
      {"Saint-Glinglin without la",
       // "\xE0 la Saint-Glinglin" is a time, never a place.
       [](const Text& t, W) {
         return AnyAt(t.s, "saint-glinglin",
                      [&](std::size_t at) { return at < 3 || t.s.compare(at - 3, 3, "la ") != 0; });
       },
       {"Une rencontre vous attend \xE0 Saint-Glinglin."},
       {"Une certaine Ursule danse \xE0 la Saint-Glinglin."}},
      {"certain before a noun",
       // Singular "certain" only before a name; the plural "certains chats" is a determiner of
       // its own.
       [](const Text& t, W) {
         return AnyAt(t.s, "certain", [&](std::size_t at) {
           const std::size_t space = t.s.find(' ', at);
           if (space == std::string::npos || t.s[space - 1] == 's') return false;
           const auto next =
               static_cast<unsigned char>(space + 1 < t.s.size() ? t.made[space + 1] : '\0');
           return base::cp1252::ToUpper(next) != next;
         });
       },
       {"Une certaine nouvelle archiduchesse danse.", "Un certain chat danse."},
       {"Une certaine Ursule danse.", "Certains chats sont belges."}},
  };
  return kChecks;
}

std::vector<std::string> FaultsOf(std::string_view sentence, const FrenchWords& french) {
  const Text text(sentence);
  std::vector<std::string> faults;
  for (const Check& check : Checks()) {
    if (check.faulty(text, french)) faults.emplace_back(check.name);
  }
  return faults;
}

}  // namespace jacassine::generator::french
