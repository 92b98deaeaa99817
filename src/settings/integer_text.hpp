// Integers as the settings file holds them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace jacassine::settings {

// Reads a whole text as a signed 32-bit integer: leading spaces, then at most one sign, then
// either decimal digits whose value fits in 32 signed bits, or one to eight hexadecimal digits
// after "$", "0x" or "0X" (taken as 32 bits, so "$FFFFFFFF" is -1). Anything else, trailing
// characters included, does not convert.
std::optional<std::int32_t> ParseInteger(std::string_view text);

}  // namespace jacassine::settings
