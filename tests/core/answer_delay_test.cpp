#include "saver/answer_delay.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace jacassine::saver {
namespace {

using std::chrono::milliseconds;

// Answers at the given times (ms): the delay each one leaves for the next.
std::vector<int> DelaysAfter(const std::vector<int>& times_ms) {
  AnswerDelay answers;
  const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  std::vector<int> delays{answers.Ms()};
  for (int t : times_ms) {
    answers.Answered(start + milliseconds(t));
    delays.push_back(answers.Ms());
  }
  return delays;
}

TEST(AnswerDelay, DoublesWhileARivalKeepsOnAndComesBackOnceItIsCalm) {
  // A rival undoing the saver every 100 ms: 20, 40, ... up to 500, and no more.
  EXPECT_EQ(DelaysAfter({0, 100, 200, 300, 400, 500, 600}),
            (std::vector<int>{20, 20, 40, 80, 160, 320, 500, 500}));
  // Two seconds or more without an answer: the first delay again.
  EXPECT_EQ(DelaysAfter({0, 100, 2100, 4200}), (std::vector<int>{20, 20, 40, 20, 20}));
}

}  // namespace
}  // namespace jacassine::saver
