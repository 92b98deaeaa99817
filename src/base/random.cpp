/*
 * Turns a 64-bit state into 32-bit draws, and those into bounded integers. Each draw moves the
 * state on, so a seed and the order of calls together decide every result.
 */
#include "base/random.hpp"

#include <chrono>

namespace jacassine::base {
namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void Prng::Seed(std::uint64_t seed) noexcept {
  state_ = 0;
  Next32();
  // The state equals kIncrement here; the step after the addition mixes the seed in before the
  // first draw.
  state_ += seed;
  Next32();
}

std::uint32_t Prng::Next32() noexcept {
  std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0 when rot is 0, since shifting by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Prng::Random(int n) {
  // Every draw advances the generator, also one over an empty range.
  std::uint32_t x = Next32();
  if (n <= 0) return 0;
  auto range = static_cast<std::uint32_t>(n);
  // Lemire's multiply-and-shift, rejecting the few values that would bias the result.
  std::uint64_t m = std::uint64_t{x} * range;
  auto low = static_cast<std::uint32_t>(m);
  if (low < range) {
    // This is 2^32 modulo range: for a range of 6 it is 4, so low halves 0 to 3 are redrawn.
    std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      x = Next32();
      m = std::uint64_t{x} * range;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(m >> 32);
}

std::uint64_t ClockSeed() noexcept {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(now);
}

}  // namespace jacassine::base
