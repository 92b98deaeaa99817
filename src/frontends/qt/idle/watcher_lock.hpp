// One idle watcher per session: a lock file of the user's own, named after the display, in the
// user's runtime folder ($XDG_RUNTIME_DIR), else in a folder of the user's made with mode 0700 in
// the temporary folder. The lock is the kernel's (flock): it goes with the process, however it
// ends.
#pragma once

#include <string>

namespace jacassine::platform::qt::idle {

class WatcherLock {
 public:
  WatcherLock() = default;
  ~WatcherLock();
  WatcherLock(const WatcherLock&) = delete;
  WatcherLock& operator=(const WatcherLock&) = delete;

  enum class Result { kTaken, kHeld, kFailed };
  // Takes the lock of `display` (the Wayland or X display's name). kHeld: another watcher has it.
  // kFailed: no usable folder or file (`Error()` says why).
  Result Take(const std::string& display);
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string error_;
};

}  // namespace jacassine::platform::qt::idle
