// The interval rule: the timer that brings each sentence, over a window's timer.
#pragma once

#include "platform/label_surface.hpp"

namespace jacassine::display {

// The error when the system refuses a timer.
inline constexpr const char* kNoTimersMessage = "Pas assez de timers disponibles";

class SentenceTimer {
 public:
  explicit SentenceTimer(platform::IntervalTimer& timer) : timer_(timer) {}

  // Sets the interval in milliseconds: the same interval again leaves the running countdown alone,
  // 0 stops the timer (no sentence, ever). Raises Error(kNoTimersMessage) when the system refuses
  // a timer.
  void Set(unsigned interval_ms);
  // The interval in force; 0 when stopped.
  unsigned Interval() const noexcept { return interval_; }

 private:
  platform::IntervalTimer& timer_;
  unsigned interval_ = 0;
};

}  // namespace jacassine::display
