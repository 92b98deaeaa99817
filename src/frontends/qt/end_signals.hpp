// SIGTERM, SIGINT and SIGHUP as a clean end: a host ends its module with a signal, and the
// module must end promptly with status 0. The handler only writes a byte to a pipe; the loop
// reads it and calls `on_signal`.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace jacassine::platform::qt {

class EndSignals {
 public:
  explicit EndSignals(std::function<void()> on_signal);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  std::function<void()> on_signal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace jacassine::platform::qt
