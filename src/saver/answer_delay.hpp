// How soon the saver takes its place back when another program undoes its hold on the screen
// (raises a window over it, lowers, hides or moves it): within kFirstMs; when it has to answer
// again within kCalmMs of the last time (a program that keeps itself on top, or undoes the saver
// as fast as it comes back), each answer waits twice as long as the one before, up to kMostMs. So
// the saver comes back every time, without a busy loop against a rival. Both front ends time
// their answers by it.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace jacassine::saver {

class AnswerDelay {
 public:
  static constexpr int kFirstMs = 20;
  static constexpr int kMostMs = 500;
  static constexpr int kCalmMs = 2000;

  // The delay before the next answer, in milliseconds.
  int Ms() const noexcept { return delay_ms_; }

  // The saver answered at `now`: the next answer's delay follows from how soon after the last one.
  void Answered(std::chrono::steady_clock::time_point now) noexcept {
    const bool soon_again = last_ && now - *last_ < std::chrono::milliseconds(kCalmMs);
    delay_ms_ = soon_again ? std::min(delay_ms_ * 2, kMostMs) : kFirstMs;
    last_ = now;
  }

 private:
  int delay_ms_ = kFirstMs;
  std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace jacassine::saver
