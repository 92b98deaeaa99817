/*
 * Remembers the last interval requested and touches the window's timer only when the value
 * changes, so repeated calls are harmless.
 */
#include "display/sentence_timer.hpp"

#include "base/errors.hpp"

namespace jacassine::display {

void SentenceTimer::Set(unsigned interval_ms) {
  if (interval_ms == interval_) return;
  interval_ = interval_ms;
  if (interval_ms == 0) {
    timer_.StopTimer();
  } else if (!timer_.StartTimer(interval_ms)) {
    throw base::Error(kNoTimersMessage);
  }
}

}  // namespace jacassine::display
