/*
 * Both functions pair "&" from the left, skipping the second half of each "&&", so they agree on
 * which ones stand alone.
 */
#include "analysis/mnemonic.hpp"

namespace jacassine::tool::analysis {

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      shown += '&';
      // "a&&b&c" is shown as "a&bc", and LoneAmpersands gives offset 4 for it.
      ++i;
    }
  }
  return shown;
}

std::vector<std::size_t> LoneAmpersands(std::string_view text) {
  std::vector<std::size_t> lone;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (i + 1 < text.size() && text[i + 1] == '&') {
      ++i;
    } else {
      lone.push_back(i);
    }
  }
  return lone;
}

}  // namespace jacassine::tool::analysis
