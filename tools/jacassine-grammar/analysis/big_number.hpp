// An unsigned integer of any size: the number of sentences of a grammar outgrows 64 bits quickly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jacassine::tool::analysis {

class BigNumber {
 public:
  BigNumber(std::uint32_t value = 0) {  // NOLINT: a small number converts implicitly
    if (value != 0) limbs_.push_back(value);
  }

  BigNumber& operator+=(const BigNumber& other);
  friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
  bool IsZero() const noexcept { return limbs_.empty(); }

  std::string ToString() const;  // in decimal
  // this / divisor, for shares: exact enough however large both are. The divisor is not zero.
  long double DividedBy(const BigNumber& divisor) const noexcept;

 private:
  std::vector<std::uint32_t> limbs_;  // base 2^32, least significant first, no leading zeros
};

}  // namespace jacassine::tool::analysis
