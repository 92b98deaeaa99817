// Sentence finishing: the start rule expanded, the elision choices resolved, a capital first.
#pragma once

#include <string>
#include <string_view>

#include "base/random.hpp"
#include "generator/grammar.hpp"

namespace jacassine::generator {

inline constexpr std::string_view kStartRule = "[Phrase]";

// True for the characters that select the vowel form of a slash pair.
bool InVowelSet(unsigned char c) noexcept;

// Resolves slash pairs ("le/l' arbre" -> "l'arbre", "le/l' chat" -> "le chat") and mute-h marks
// ("un 'homme" -> "un homme") in place. Never reads or deletes outside the text.
void ApplyElision(std::string& s);

// The finishing pass on raw text: elision, then the first character in capitals.
void FinishSentence(std::string& s);

// One finished sentence from the start rule.
std::string MakeSentence(const Grammar& grammar, base::RandomSource& random);

}  // namespace jacassine::generator
