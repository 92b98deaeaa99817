// The hosted mode's end: SIGTERM, SIGINT and SIGHUP, and the host window's destruction, end the
// process at once with status 0, whatever the program is doing (a grammar that takes long to
// load, before the loop reads anything). A host ends its module so and expects it gone. The signal
// handler only writes a byte to a pipe; a thread of its own waits on that pipe and on an X
// connection of its own that watches the host window, and ends the process with _exit: the X
// server takes our windows down with the connection, and the hosted mode holds nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <thread>

struct xcb_connection_t;

namespace jacassine::platform::qt {

class EndSignals {
 public:
  // Watches the signals, and `host_window` on the display of $DISPLAY when given (not the root
  // window, which is never destroyed). A host window already gone ends the process here.
  explicit EndSignals(std::optional<std::uint32_t> host_window);
  // Back to the signals' default ends; the thread stops.
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  void Watch();

  int stop_[2] = {-1, -1};  // [1] written by the destructor to stop the thread
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t host_ = 0;
  std::thread thread_;
};

}  // namespace jacassine::platform::qt
