// When the idle watcher starts the saver: after the idle time, never while something holds the
// session awake (an inhibitor, the lock), once at a time, and again after another idle time when
// the saver ended with the user still away (it crashed, it was killed, an inhibitor went).
#pragma once

#include <chrono>

namespace jacassine::idle {

// What the watcher asks of its surroundings: the desktop's idle source, the saver process and one
// timer.
class IdleWatchHost {
 public:
  virtual ~IdleWatchHost() = default;
  // Asks the desktop for `idle` after `timeout` without input (replaces the watch).
  virtual void WatchIdle(std::chrono::milliseconds timeout) = 0;
  // Starts the saver; the host calls SaverEnded once it has ended, however it ended.
  virtual void StartSaver() = 0;
  // One timer: a call replaces the one pending; the host calls TimerFired when it runs out.
  virtual void StartTimer(std::chrono::milliseconds delay) = 0;
  virtual void StopTimer() = 0;
};

// What may hold the session awake; each is on or off on its own.
enum class Blocker { kDesktopInhibitor, kBusInhibitor, kLocked };

class IdleWatch {
 public:
  IdleWatch(IdleWatchHost& host, std::chrono::milliseconds timeout);

  // Asks for the first idle time.
  void Start();
  // A new idle time (the setting changed): watched at once, counted from the last input.
  void SetTimeout(std::chrono::milliseconds timeout);

  // From the idle source.
  void Idle();
  void Active();
  void SetBlocked(Blocker blocker, bool on);
  // From the host.
  void SaverEnded();
  void TimerFired();

  bool SaverRunning() const { return saver_running_; }
  bool Blocked() const { return blockers_ != 0; }
  std::chrono::milliseconds Timeout() const { return timeout_; }

 private:
  void StartSaverIfDue();

  IdleWatchHost& host_;
  std::chrono::milliseconds timeout_;
  // The source said idle and no input came since.
  bool idle_ = false;
  bool saver_running_ = false;
  unsigned blockers_ = 0;
};

}  // namespace jacassine::idle
