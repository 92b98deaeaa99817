// A host for the hosted mode's tests: a grey X window of a given size and place, driven from
// stdin ("resize W H", "destroy", "quit"), its id printed on stdout in decimal. It keeps running
// after "destroy", so a test sees the window's end, not the host process's.
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: x11_test_host WIDTH HEIGHT X Y\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return 1;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  // Grey, so that any part our window does not cover shows; override-redirect, so that no window
  // manager moves it.
  const std::uint32_t values[] = {0x808080, 1};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                    static_cast<std::int16_t>(std::atoi(argv[3])),
                    static_cast<std::int16_t>(std::atoi(argv[4])),
                    static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(connection, window);
  xcb_flush(connection);
  std::printf("%u\n", window);
  std::fflush(stdout);

  char line[256];
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(connection), POLLIN, 0}};
  int status = 0;
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      status = 1;
      break;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
    if ((fds[0].revents & (POLLIN | POLLHUP)) == 0) continue;
    if (std::fgets(line, sizeof line, stdin) == nullptr) break;
    int w = 0, h = 0;
    if (std::sscanf(line, "resize %d %d", &w, &h) == 2) {
      const std::uint32_t size[] = {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)};
      xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                           size);
    } else if (std::strncmp(line, "destroy", 7) == 0) {
      xcb_destroy_window(connection, window);
    } else if (std::strncmp(line, "quit", 4) == 0) {
      break;
    }
    xcb_flush(connection);
    std::printf("ok\n");
    std::fflush(stdout);
  }
  // Disconnected, so that a sanitizer build reports no leak of the connection.
  xcb_disconnect(connection);
  return status;
}
