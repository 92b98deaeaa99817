// The label's "&": it marks the character after it as a mnemonic, so the "&" is not drawn and that
// character is underlined; "&&" draws one "&". Read from the left, as both front ends read it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jacassine::tool::analysis {

// `text` as the label draws it: each "&" gone, each "&&" one "&".
std::string ShownText(std::string_view text);

// The offsets in `text` of each "&" that is not half of a "&&".
std::vector<std::size_t> LoneAmpersands(std::string_view text);

}  // namespace jacassine::tool::analysis
