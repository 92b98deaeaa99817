// The elision pass as its algorithm reads, step by step, with 1-based positions: slow and plain, so
// that the fuzzer can hold the real pass against it.
#pragma once

#include <string>
#include <string_view>

namespace jacassine::fuzz {

inline bool ModelVowel(char c) {
  // A E I O U, a e i o u y, the apostrophe, à â è é ê ë î ï ô ù ü, and their capitals
  // À Â È É Ê Ë Î Ï Ô Ù Ü.
  constexpr std::string_view vowels =
      "AEIOUaeiouy'"
      "\xE0\xE2\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF9\xFC"
      "\xC0\xC2\xC8\xC9\xCA\xCB\xCE\xCF\xD4\xD9\xDC";
  return vowels.find(c) != std::string_view::npos;
}

// Runs the pass on S. False when S reaches the case the algorithm leaves open (a slash after the
// space that armed the pass, before the next word): S is then meaningless.
inline bool ModelElision(std::string& S) {
  auto length = [&] { return static_cast<long>(S.size()); };
  auto at = [&](long i) { return S[static_cast<std::size_t>(i - 1)]; };
  auto remove = [&](long i) { S.erase(static_cast<std::size_t>(i - 1), 1); };

  bool armed = false;
  bool spaced = false;
  long p = 0;
  long j = 2;
  while (j < length()) {
    char c = at(j);
    if (c == ' ') {
      if (armed) spaced = true;
    } else if (c == '/') {
      if (armed && spaced) return false;
      armed = true;
      p = j;
    } else if (!(armed && spaced)) {
      if (c == '\'' && at(j + 1) == 'h') remove(j);
    } else {
      if (ModelVowel(c)) {
        if (c == '\'') remove(j);
        while (p > 0 && at(p) != ' ') {
          remove(p);
          p = p - 1;
          j = j - 1;
        }
        if (j - 2 >= 1 && at(j - 2) == '\'') {
          remove(j - 1);
          j = j - 1;
        }
      } else {
        while (at(p) != ' ') {
          remove(p);
          j = j - 1;
        }
      }
      armed = false;
      spaced = false;
    }
    j = j + 1;
  }
  return true;
}

}  // namespace jacassine::fuzz
