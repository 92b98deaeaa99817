// The desktop's word on how long the session has been idle. Each desktop says it its own way (a
// Wayland idle protocol, GNOME's idle monitor, the X server's screen saver extension); the idle
// watcher asks them in turn and keeps the first that is there.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jacassine::platform::qt::idle {

// What a source tells the watcher, always from the Qt event loop.
struct IdleEvents {
  // The session has had no input for the watched time.
  std::function<void()> idle;
  // Input again, after `idle`.
  std::function<void()> active;
  // An inhibitor that this source sees (the compositor's, GNOME's session inhibitor) came (true)
  // or the last one went (false). Sources whose own notifications already honour inhibitors
  // need not call it.
  std::function<void(bool)> inhibited;
  // The session was locked (true) or unlocked (false), where the desktop says so.
  std::function<void(bool)> locked;
  // The compositor, the X server or the bus went away: the watcher ends.
  std::function<void()> lost;
};

class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // Watches for `timeout` without input. A new call replaces the watch, counted from the last
  // input; after `idle` the source reports `active` at the next input, then waits for the
  // timeout again.
  virtual void Watch(std::chrono::milliseconds timeout) = 0;
  // Whether this source counts a new watch from the call rather than from the last input (the
  // Wayland idle protocols). The compositor alone knows its inhibitors, and one that came while
  // the session was idle stops its notifications without a word: the watcher then asks such a
  // source again, rather than counting another idle time itself.
  virtual bool CountsFromWatch() const { return false; }
  // Counts as input now (a client's org.freedesktop.ScreenSaver.SimulateUserActivity), where the
  // desktop lets a program say so.
  virtual void SimulateActivity() {}
};

// One way of asking: `open` returns nullptr when this desktop does not offer it.
struct IdleSourceKind {
  // What is looked for, as a message names it ("ext-idle-notify-v1").
  std::string name;
  std::function<std::unique_ptr<IdleSource>(const IdleEvents&)> open;
};

// Every kind, in the order they are tried (idle_source_kinds.cpp).
const std::vector<IdleSourceKind>& IdleSourceKinds();

}  // namespace jacassine::platform::qt::idle
