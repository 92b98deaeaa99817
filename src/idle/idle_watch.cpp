#include "idle/idle_watch.hpp"

namespace jacassine::idle {

IdleWatch::IdleWatch(IdleWatchHost& host, std::chrono::milliseconds timeout)
    : host_(host), timeout_(timeout) {}

void IdleWatch::Start() { host_.WatchIdle(timeout_); }

void IdleWatch::SetTimeout(std::chrono::milliseconds timeout) {
  if (timeout == timeout_) return;
  timeout_ = timeout;
  // The source counts the new time from the last input, and says idle again if that is past.
  idle_ = false;
  host_.StopTimer();
  host_.WatchIdle(timeout_);
}

void IdleWatch::Idle() {
  if (idle_) return;
  idle_ = true;
  StartSaverIfDue();
}

void IdleWatch::Active() {
  idle_ = false;
  // A restart waiting for another idle time: the source counts from this input now.
  host_.StopTimer();
}

void IdleWatch::SetBlocked(Blocker blocker, bool on) {
  const bool was_blocked = Blocked();
  const unsigned bit = 1u << static_cast<unsigned>(blocker);
  blockers_ = on ? (blockers_ | bit) : (blockers_ & ~bit);
  if (Blocked()) {
    host_.StopTimer();
  } else if (was_blocked && idle_ && !saver_running_) {
    // The user stayed away through the inhibitor: another idle time from its end.
    host_.StartTimer(timeout_);
  }
}

void IdleWatch::SaverEnded() {
  saver_running_ = false;
  // Ended with no input since it started (it crashed or was killed): the user is still away.
  if (idle_ && !Blocked()) host_.StartTimer(timeout_);
}

void IdleWatch::TimerFired() { StartSaverIfDue(); }

void IdleWatch::StartSaverIfDue() {
  if (!idle_ || saver_running_ || Blocked()) return;
  saver_running_ = true;
  host_.StartSaver();
}

}  // namespace jacassine::idle
