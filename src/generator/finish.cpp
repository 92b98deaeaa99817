#include "generator/finish.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#include "base/cp1252.hpp"
#include "generator/expand.hpp"

namespace jacassine::generator {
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
  // One pass, in place. With S the text being rewritten and j the position examined (1-based),
  // text[0, w) holds S[1 .. j-1] and text[r, n) holds S[j ..]; the bytes between are deleted ones.
  // Every deletion happens at j or just behind it, so it costs the distance moved, not the text's
  // length: a sentence full of marks stays linear.
  const std::size_t n = text.size();
  if (n < 3) return;  // position 1 and the last position are never examined
  char* const t = text.data();
  std::size_t w = 1;
  std::size_t r = 1;
  bool armed = false;   // a slash has been seen
  bool spaced = false;  // a space has been seen since the slash
  std::size_t p = 0;    // position of the last slash; always within S[1 .. j-1]

  while (r + 1 < n) {  // j < length of S
    if (!armed) {
      // Unarmed, only a slash or an apostrophe can change anything: pass over to the next one,
      // eight bytes at a time, then one by one.
      std::size_t next = r;
      while (next + 9 <= n && !HasMark(t + next)) next += 8;
      while (next + 1 < n && t[next] != '/' && t[next] != '\'') ++next;
      if (w != r) std::memmove(t + w, t + r, next - r);
      w += next - r;
      r = next;
      if (r + 1 >= n) break;
    }
    const char c = t[r];
    if (c == ' ') {
      if (armed) spaced = true;
    } else if (c == '/') {
      armed = true;
      p = w + 1;
    } else if (!(armed && spaced)) {
      if (c == '\'' && t[r + 1] == 'h') ++r;  // a mute-h mark outside a pair; the h is passed over
    } else if (InVowelSet(static_cast<unsigned char>(c))) {
      // c starts the word after the pair, in the vowel form.
      if (c == '\'') ++r;
      // Remove "X/": back from the slash to the space before the pair or the start.
      std::size_t q = p;
      while (q > 0 && t[q - 1] != ' ') --q;
      std::memmove(t + q, t + p, w - p);
      w -= p - q;
      // A form ending in an apostrophe joins its word: remove the one space between.
      if (w >= 2 && t[w - 2] == '\'') --w;
      armed = spaced = false;
    } else {
      // Consonant form: remove "/Y", forward from the slash to the next space.
      std::size_t s = p - 1;
      while (s < w && t[s] != ' ') ++s;
      if (s < w) {
        std::memmove(t + p - 1, t + s, w - s);
        w -= s - (p - 1);
      } else {
        // A slash met after the pair's space: the deletion runs on through the word being
        // examined, up to a space or the end of the text, and the scan steps back by as many
        // bytes as the word lost, never before position 1.
        const std::size_t j = w + 1;
        std::size_t deleted = w - (p - 1);
        w = p - 1;
        while (r < n && t[r] != ' ') {
          ++r;
          ++deleted;
        }
        const std::size_t back_to = j > deleted ? j - deleted : 1;  // S[1 .. back_to] stay scanned
        const std::size_t m = w - back_to;
        std::memmove(t + r - m, t + w - m, m);
        r -= m;
        w -= m;
        armed = spaced = false;
        continue;
      }
      armed = spaced = false;
    }
    t[w++] = t[r++];  // S[j] is passed over: j := j + 1
  }
  std::memmove(t + w, t + r, n - r);
  text.resize(w + (n - r));
}

void FinishSentence(std::string& s) {
  ApplyElision(s);
  if (!s.empty()) s[0] = static_cast<char>(base::cp1252::ToUpper(static_cast<unsigned char>(s[0])));
}

std::string MakeSentence(const Grammar& grammar, base::RandomSource& random) {
  std::string s = ExpandRule(grammar, kStartRule, random);
  FinishSentence(s);
  return s;
}

}  // namespace jacassine::generator
