// A random source that answers from a script and records every range it was asked for.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

#include "base/random.hpp"

namespace jacassine::testing {

class ScriptedRandom final : public base::RandomSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(std::vector<int> answers) : answers_(answers.begin(), answers.end()) {}

  void Push(int answer) { answers_.push_back(answer); }

  // The scripted answer, or 0 once the script runs out; an answer outside [0, n) is a test error.
  int Random(int n) override {
    ranges.push_back(n);
    int answer = 0;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    if (n <= 0) return 0;
    if (answer < 0 || answer >= n) throw std::logic_error("scripted draw outside its range");
    return answer;
  }

  // Seeding leaves the script alone; only the count is kept.
  void Seed(std::uint64_t /*seed*/) override { ++seeds; }

  std::vector<int> ranges;  // every n asked for, in order
  int seeds = 0;            // how many times the source was seeded

 private:
  std::deque<int> answers_;
};

}  // namespace jacassine::testing
