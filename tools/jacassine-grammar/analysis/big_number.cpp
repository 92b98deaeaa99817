/*
 * Schoolbook arithmetic on 32-bit limbs, with 64-bit intermediates that hold each carry or
 * remainder. Zero is the empty vector, so sums and products leave no zero limb on top: the zero
 * tests look only at emptiness, and the division picks its scale from the limb count. Conversion
 * to decimal consumes a copy.
 */
#include "analysis/big_number.hpp"

#include <algorithm>

namespace jacassine::tool::analysis {

BigNumber& BigNumber::operator+=(const BigNumber& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint64_t sum = carry + limbs_[i] + (i < other.limbs_.size() ? other.limbs_[i] : 0);
    limbs_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
    // Past the other's limbs, nothing changes once the carry is gone.
    if (carry == 0 && i >= other.limbs_.size()) break;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  return *this;
}

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
  BigNumber product;
  if (a.IsZero() || b.IsZero()) return product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // Cannot overflow: (2^32-1)^2 + 2(2^32-1) is exactly 2^64-1.
      std::uint64_t t =
          static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    // Earlier rows stop one limb short of this one, so it is still 0 and plain assignment loses
    // nothing.
    product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  while (!product.limbs_.empty() && product.limbs_.back() == 0) product.limbs_.pop_back();
  return product;
}

std::string BigNumber::ToString() const {
  if (limbs_.empty()) return "0";
  std::vector<std::uint32_t> rest = limbs_;
  std::string digits;
  while (!rest.empty()) {
    // Divide by 10^9 and keep the remainder: nine decimal digits at a time.
    std::uint64_t remainder = 0;
    for (std::size_t i = rest.size(); i-- > 0;) {
      std::uint64_t t = (remainder << 32) | rest[i];
      rest[i] = static_cast<std::uint32_t>(t / 1'000'000'000u);
      remainder = t % 1'000'000'000u;
    }
    while (!rest.empty() && rest.back() == 0) rest.pop_back();
    // Lower groups keep their zeros, the top one drops them: 1000000005 gives 5 and eight zeros,
    // then 1, reversed below.
    for (int k = 0; k < 9 && (remainder != 0 || !rest.empty()); ++k) {
      digits.push_back(static_cast<char>('0' + remainder % 10));
      remainder /= 10;
    }
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

long double BigNumber::DividedBy(const BigNumber& divisor) const noexcept {
  // Drop the limbs below the divisor's top three from both: the quotient keeps 64 bits or more.
  std::size_t drop = divisor.limbs_.size() > 3 ? divisor.limbs_.size() - 3 : 0;
  // A number with no limb above the dropped ones counts as 0.
  auto top = [drop](const std::vector<std::uint32_t>& limbs) {
    long double value = 0;
    for (std::size_t i = limbs.size(); i-- > drop;) value = value * 4294967296.0L + limbs[i];
    return value;
  };
  return top(limbs_) / top(divisor.limbs_);
}

}  // namespace jacassine::tool::analysis
