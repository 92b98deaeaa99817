// What a program can see of a finished sentence of the sample grammar: French typography, the
// finishing pass, and the classes of fault a strict reader marks that words alone give away.
// Each check is a named rule with the sentences it must flag and those it must let pass.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/model.hpp"

namespace jacassine::generator::french {

// The single words of a list rule such as [AdjFS], by the rule's name, and of the lists it is made
// of when an alternative is a single reference ([IntrIl] is [IntrIlA] or [IntrIlB]).
std::set<std::string> Words(const tool::analysis::Model& model, std::string_view name);

// The words of a text in lower case, letters only: "qu'il" gives "qu", "il".
std::vector<std::string> LowerWords(std::string_view s);
std::string Lower(std::string_view s);

// The words a grammar gives for what some checks must know, in lower case.
struct FrenchWords {
  std::vector<std::string> asking;           // "demande", "s'\xE9tonne", ...: ask a quoted question
  std::vector<std::string> plural_speaking;  // "disent", "ont toujours dit", "demandent", ...
  std::vector<std::string> interjections;    // "morbleu", ...
  std::set<std::string> degrees;             // "tr\xE8s", "trop", ...: the last word of each
  std::set<std::string> ungradable;          // "belge", "unijambiste", ...: no degree before them
  std::set<std::string> names;               // "gontran", "lagrenouille", ...: one person each
  std::set<std::string> towns;               // "quimper", "bator", ...: the longest word of each
  std::set<std::string> weather;             // "pleut", "tombe", ...: "il" names no one before them
};
FrenchWords FrenchWordsOf(const tool::analysis::Model& model);

// A finished sentence, as made and as the checks read it.
struct Text {
  explicit Text(std::string_view sentence);
  std::string made;                      // as finished, in Windows-1252
  std::string s;                         // in lower case
  std::vector<std::string> words;        // LowerWords(s)
  std::vector<std::string> after_comma;  // the words after the first ", ", if any
};

struct Check {
  std::string_view name;
  bool (*faulty)(const Text& text, const FrenchWords& french);
  std::vector<std::string_view> flags;   // sentences the check marks
  std::vector<std::string_view> passes;  // near ones it must not mark
};
const std::vector<Check>& Checks();

// The names of the checks a sentence fails; empty when it has none.
std::vector<std::string> FaultsOf(std::string_view sentence, const FrenchWords& french);

// Words that undo or repeat one another in one sentence: `then` after `first`.
struct Clash {
  std::string_view first, then;
  std::string_view example;  // a sentence this pair, and no other, marks
};
const std::vector<Clash>& Clashes();
// The first pair of Clashes() the sentence holds, or nullptr.
const Clash* ClashIn(const Text& text);

}  // namespace jacassine::generator::french
