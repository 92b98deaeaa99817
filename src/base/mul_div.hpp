// Integer scaling as Windows does it, for sizes and positions scaled to a screen or a host.
#pragma once

#include <cstdint>
#include <limits>

namespace jacassine::base {

// Win32's MulDiv: number × numerator / denominator, rounded half away from zero, computed without
// overflow; -1 when the denominator is 0 or the result does not fit in 32 bits.
constexpr std::int32_t MulDiv(std::int32_t number, std::int32_t numerator,
                              std::int32_t denominator) noexcept {
  if (denominator == 0) return -1;
  const std::int64_t product = std::int64_t{number} * numerator;
  const std::int64_t divisor = denominator < 0 ? -std::int64_t{denominator} : denominator;
  const bool negative = (product < 0) != (denominator < 0);
  // Round half away from zero: add half the divisor to the magnitude.
  std::int64_t result = ((product < 0 ? -product : product) + divisor / 2) / divisor;
  if (negative) result = -result;
  if (result > std::numeric_limits<std::int32_t>::max() ||
      result < std::numeric_limits<std::int32_t>::min()) {
    return -1;
  }
  return static_cast<std::int32_t>(result);
}

}  // namespace jacassine::base
