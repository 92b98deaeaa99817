// The elision pass as its algorithm reads, step by step, with 1-based positions: slow and plain, so
// that the tests and the fuzzer can hold the real pass against it. Its vowels are its own list,
// not the pass's table, so a wrong entry there shows too.
#pragma once

#include <cstddef>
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

// Runs the pass on `text`. Reading outside the text throws (std::string::at), which the callers
// report as a fault.
inline void ModelElision(std::string& text) {
  auto at = [&text](std::ptrdiff_t i) { return text.at(static_cast<std::size_t>(i - 1)); };
  auto erase_at = [&text](std::ptrdiff_t i) { text.erase(static_cast<std::size_t>(i - 1), 1); };
  auto length = [&text] { return static_cast<std::ptrdiff_t>(text.size()); };
  bool armed = false, spaced = false;
  std::ptrdiff_t p = 0;
  for (std::ptrdiff_t j = 2; j < length(); ++j) {
    const char c = at(j);
    if (c == ' ') {
      if (armed) spaced = true;
    } else if (c == '/') {
      armed = true;
      p = j;
    } else if (!(armed && spaced)) {
      if (c == '\'' && at(j + 1) == 'h') erase_at(j);
    } else {
      if (ModelVowel(c)) {
        if (c == '\'') erase_at(j);
        for (; p > 0 && at(p) != ' '; --p, --j) erase_at(p);
        if (j - 2 >= 1 && at(j - 2) == '\'') erase_at(--j);
      } else {
        // A slash met after the pair's space leaves no space after it: the deletion runs to the
        // end of the word being examined, and the scan steps back, never before position 1.
        for (; p <= length() && at(p) != ' '; --j) erase_at(p);
        if (j < 1) j = 1;
      }
      armed = spaced = false;
    }
  }
}

}  // namespace jacassine::fuzz
