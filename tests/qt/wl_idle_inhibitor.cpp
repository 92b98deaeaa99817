// A Wayland client that inhibits idle as video players do: a small grey window (xdg-shell) and an
// idle inhibitor on its surface (zwp_idle_inhibit_manager_v1). Prints "inhibiting" once the
// compositor has it; a line "release" on standard input destroys the inhibitor ("released"), the
// window stays; the end of standard input ends it.
#include <idle-inhibit-unstable-v1-client-protocol.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// Connects to the compositor, collects the globals it needs, shows a window and puts the inhibitor
// on it, then serves the compositor and standard input from one poll loop. Globals is the shared
// state: the registry listener fills in the pointers and the surface listener sets configured,
// while main waits for each before going on. The order matters, as xdg-shell lets a buffer be
// attached only after the first configure is acknowledged.
struct Globals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  zwp_idle_inhibit_manager_v1* inhibit = nullptr;
  bool configured = false;
};

template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t version) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* g = static_cast<Globals*>(data);
  const std::string is = interface;
  if (is == wl_compositor_interface.name) {
    // The versions asked for are fixed; binding a higher one than the compositor offers is a
    // protocol error that ends the connection.
    g->compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, 4);
  } else if (is == wl_shm_interface.name) {
    g->shm = Bind<wl_shm>(registry, name, wl_shm_interface, 1);
  } else if (is == xdg_wm_base_interface.name) {
    g->shell = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, 1);
  } else if (is == zwp_idle_inhibit_manager_v1_interface.name) {
    g->inhibit =
        Bind<zwp_idle_inhibit_manager_v1>(registry, name, zwp_idle_inhibit_manager_v1_interface, 1);
  }
}

// Nothing to do, but the entry must exist: libwayland aborts when an event arrives for a null
// listener function.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry = {OnGlobal, OnGlobalRemove};
// A client that leaves pings unanswered may be treated as hung by the compositor.
const xdg_wm_base_listener kShell = {
    [](void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }};
const xdg_surface_listener kSurface = {[](void* data, xdg_surface* surface, uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<Globals*>(data)->configured = true;
}};

// A grey buffer of width x height, in shared memory.
wl_buffer* GreyBuffer(wl_shm* shm, int width, int height) {
  // Four bytes a pixel in XRGB8888: for 200 x 150, a stride of 800 and a size of 120000 bytes.
  const int stride = width * 4;
  const int size = stride * height;
  const int fd = memfd_create("inhibitor", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, static_cast<size_t>(size), PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  // The same value in every byte makes red, green and blue equal, hence grey whatever the byte
  // order.
  std::memset(pixels, 0x80, static_cast<size_t>(size));
  munmap(pixels, static_cast<size_t>(size));
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive on the compositor's side, so the pool and then the
  // descriptor can go at once.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

int Fail(const char* what) {
  std::fprintf(stderr, "wl_idle_inhibitor: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return Fail("no Wayland display");
  Globals g;
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &g);
  // Returns once the compositor has handled the requests so far, so the announcements of globals
  // have all been through OnGlobal.
  wl_display_roundtrip(display);
  if (!g.compositor || !g.shm || !g.shell || !g.inhibit) return Fail("a global is missing");
  xdg_wm_base_add_listener(g.shell, &kShell, nullptr);

  wl_surface* surface = wl_compositor_create_surface(g.compositor);
  xdg_surface* window = xdg_wm_base_get_xdg_surface(g.shell, surface);
  xdg_surface_add_listener(window, &kSurface, &g);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(window);
  xdg_toplevel_set_title(toplevel, "inhibitor");
  // This first commit carries no buffer on purpose: it asks for the configure event that the loop
  // below waits for.
  wl_surface_commit(surface);
  while (!g.configured) {
    if (wl_display_dispatch(display) == -1) return Fail("the compositor went");
  }
  wl_buffer* buffer = GreyBuffer(g.shm, 200, 150);
  if (buffer == nullptr) return Fail("no shared memory");
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_commit(surface);
  zwp_idle_inhibitor_v1* inhibitor =
      zwp_idle_inhibit_manager_v1_create_inhibitor(g.inhibit, surface);
  // Makes sure that the compositor has processed the inhibitor before the line is printed;
  // std::endl flushes it, so a program reading through a pipe sees it at once.
  wl_display_roundtrip(display);
  std::cout << "inhibiting" << std::endl;

  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
  std::string line;
  for (;;) {
    // Requests wait in a client-side buffer, and the poll has no timeout, so they must be sent
    // before sleeping.
    wl_display_flush(display);
    if (poll(fds, 2, -1) < 0) return Fail("poll");
    if (fds[1].revents != 0 && wl_display_dispatch(display) == -1)
      return Fail("the compositor went");
    if (fds[0].revents == 0) continue;
    // A closed input also wakes the poll; getline then fails and the loop ends.
    if (!std::getline(std::cin, line)) break;
    // The null check makes a second "release" do nothing, since the inhibitor may be destroyed
    // only once.
    if (line == "release" && inhibitor != nullptr) {
      zwp_idle_inhibitor_v1_destroy(inhibitor);
      inhibitor = nullptr;
      wl_display_roundtrip(display);
      std::cout << "released" << std::endl;
    }
  }
  wl_display_disconnect(display);
  return 0;
}
