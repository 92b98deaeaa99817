// The one source of random draws. The saver seeds it from the clock, the tool from --seed, and
// tests script it.
#pragma once

#include <cstdint>

namespace jacassine::base {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in [0, n); 0 when n is 0 or less.
  virtual int Random(int n) = 0;
  // Restarts the sequence from `seed`. A source that cannot be seeded (a test script) ignores it.
  virtual void Seed(std::uint64_t /*seed*/) {}
};

// A small, fast generator (PCG32) with an unbiased range reduction.
class Prng final : public RandomSource {
 public:
  explicit Prng(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed) noexcept override;
  int Random(int n) override;
  std::uint32_t Next32() noexcept;

 private:
  std::uint64_t state_ = 0;
};

// A seed taken from the clock.
std::uint64_t ClockSeed() noexcept;

}  // namespace jacassine::base
