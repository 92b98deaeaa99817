#include "generator/finish.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#include "generator/cp1252.hpp"
#include "generator/expand.hpp"

namespace jacassine {
namespace {

constexpr std::array<bool, 256> MakeVowelSet() {
  std::array<bool, 256> set{};
  for (unsigned char c : std::string_view("AEIOUaeiouy'")) set[c] = true;
  // à â è é ê ë î ï ô ù ü, and their capitals: a capital vowel elides like its small letter.
  for (unsigned char c : std::string_view("\xE0\xE2\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF9\xFC")) {
    set[c] = true;
    set[c - 0x20u] = true;
  }
  return set;
}

constexpr std::array<bool, 256> kVowelSet = MakeVowelSet();

// Whether the eight bytes at `p` hold a slash or an apostrophe (the zero-byte test on each).
bool HasMark(const char* p) noexcept {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  auto has_zero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
  return has_zero(word ^ (kOnes * '/')) || has_zero(word ^ (kOnes * '\''));
}

}  // namespace

bool InVowelSet(unsigned char c) noexcept { return kVowelSet[c]; }

void ApplyElision(std::string& text) {
  // The pass is written with 1-based positions; at(i) and erase_at(i) keep that reading honest.
  auto at = [&text](std::ptrdiff_t i) { return text[static_cast<std::size_t>(i - 1)]; };
  auto erase_at = [&text](std::ptrdiff_t i) { text.erase(static_cast<std::size_t>(i - 1), 1); };
  auto length = [&text] { return static_cast<std::ptrdiff_t>(text.size()); };

  bool armed = false;   // a slash has been seen
  bool spaced = false;  // a space has been seen since the slash
  std::ptrdiff_t p = 0; // position of the last slash
  // Position 1 and the last position are never examined.
  for (std::ptrdiff_t j = 2; j < length(); ++j) {
    if (!armed) {
      // Unarmed, only a slash or an apostrophe can change anything: skip to the next one.
      const char* bytes = text.data();
      const std::ptrdiff_t end = length();
      while (j + 8 <= end && !HasMark(bytes + j - 1)) j += 8;  // eight at a time, then one by one
      while (j < end && bytes[j - 1] != '/' && bytes[j - 1] != '\'') ++j;
      if (j >= end) break;
    }
    const char c = at(j);
    if (c == ' ') {
      if (armed) spaced = true;
    } else if (c == '/') {
      armed = true;
      p = j;
    } else if (!(armed && spaced)) {
      if (c == '\'' && at(j + 1) == 'h') erase_at(j);  // a mute-h mark outside a pair
    } else {
      // c starts the word after the pair.
      if (InVowelSet(static_cast<unsigned char>(c))) {
        if (c == '\'') erase_at(j);
        // Remove "X/": back from the slash to the space before the pair or the start.
        while (p > 0 && at(p) != ' ') {
          erase_at(p);
          --p;
          --j;
        }
        // A form ending in an apostrophe joins its word: remove the one space between.
        if (j - 2 >= 1 && at(j - 2) == '\'') {
          erase_at(j - 1);
          --j;
        }
      } else {
        // Remove "/Y": forward from the slash to the next space or the end of the text.
        while (p <= length() && at(p) != ' ') {
          erase_at(p);
          --j;
        }
        // A slash met after the pair's space cuts the word itself; resume at the text's start.
        if (j < 1) j = 1;
      }
      armed = false;
      spaced = false;
    }
  }
}

void FinishSentence(std::string& s) {
  ApplyElision(s);
  if (!s.empty()) s[0] = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(s[0])));
}

std::string MakeSentence(const Grammar& grammar, RandomSource& random) {
  std::string s = ExpandRule(grammar, kStartRule, random);
  FinishSentence(s);
  return s;
}

}  // namespace jacassine
