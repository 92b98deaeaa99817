#include "frontends/qt/end_signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>

namespace jacassine::platform::qt {
namespace {

// One pair for the process: [0] read by the watching thread, [1] written by the handler.
int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnEndSignal(int) {
  const char byte = 1;
  // Nothing to do when it fails: a byte is already waiting.
  [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
}

// The host's end: the one status a host expects of its module.
[[noreturn]] void EndNow() { _exit(0); }

}  // namespace

EndSignals::EndSignals(std::optional<std::uint32_t> host_window) {
  if (g_pipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
  fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stop_) != 0) return;
  if (host_window) {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) {
      xcb_disconnect(connection_);
      connection_ = nullptr;
    } else {
      host_ = *host_window;
      // Selected before anything else: a window that exists once the selection is made reports
      // its destruction, and one that does not refuses the selection.
      const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_generic_error_t* error = xcb_request_check(
          connection_,
          xcb_change_window_attributes_checked(connection_, host_, XCB_CW_EVENT_MASK, &mask));
      if (error != nullptr) EndNow();
    }
  }
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal_number : kSignals) sigaction(signal_number, &action, nullptr);
  thread_ = std::thread([this] { Watch(); });
}

EndSignals::~EndSignals() {
  // Back to the default ends, which need no thread.
  for (int signal_number : kSignals) std::signal(signal_number, SIG_DFL);
  if (thread_.joinable()) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(stop_[1], &byte, 1);
    thread_.join();
  }
  if (connection_ != nullptr) xcb_disconnect(connection_);
  for (int fd : stop_) {
    if (fd >= 0) close(fd);
  }
}

void EndSignals::Watch() {
  pollfd watched[3] = {{g_pipe[0], POLLIN, 0}, {stop_[0], POLLIN, 0}, {-1, POLLIN, 0}};
  if (connection_ != nullptr) watched[2].fd = xcb_get_file_descriptor(connection_);
  for (;;) {
    if (poll(watched, 3, -1) < 0) continue;  // interrupted
    if (watched[0].revents != 0) EndNow();
    if (watched[1].revents != 0) return;
    if (watched[2].revents == 0) continue;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const bool destroyed = (event->response_type & 0x7F) == XCB_DESTROY_NOTIFY &&
                             reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == host_;
      std::free(event);
      if (destroyed) EndNow();
    }
    // The X server gone: Qt's own connection sees it too, and ends the program its way.
    if (xcb_connection_has_error(connection_) != 0) watched[2].fd = -1;
  }
}

}  // namespace jacassine::platform::qt
