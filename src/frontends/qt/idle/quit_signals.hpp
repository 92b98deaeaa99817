// The idle watcher's end on SIGTERM, SIGINT and SIGHUP: through its event loop, so that it ends
// its saver, puts the X server's settings back and releases its lock before it goes (the hosted
// mode, which holds nothing, ends at once instead: end_signals.hpp). The handler only writes a
// byte to a pipe; the loop reads it and calls `on_signal`.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace jacassine::platform::qt::idle {

class QuitSignals {
 public:
  explicit QuitSignals(std::function<void()> on_signal);
  // Back to the signals' default ends, which need no loop.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  std::function<void()> on_signal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace jacassine::platform::qt::idle
