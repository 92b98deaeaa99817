// The watcher's own Wayland connection: the registry's globals once, then the one notification
// object of the watched time, its events read in the Qt loop as the socket becomes readable.
#include "frontends/qt/idle/idle_wayland.hpp"

#include <ext-idle-notify-v1-client-protocol.h>
#include <idle-client-protocol.h>
#include <wayland-client.h>
#include <QSocketNotifier>
#include <cstdlib>
#include <cstring>

namespace jacassine::platform::qt::idle {
namespace {

// What the registry offered, once the first round trip is done.
struct Globals {
  wl_seat* seat = nullptr;
  ext_idle_notifier_v1* notifier = nullptr;
  org_kde_kwin_idle* kde_idle = nullptr;
  // Which of the two idle globals this connection binds: the other is left unbound.
  bool want_ext = false;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t /*version*/) {
  auto* globals = static_cast<Globals*>(data);
  // The first seat: a desk has one, the one its keyboard and mouse are on.
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (globals->want_ext &&
             std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
    globals->notifier = static_cast<ext_idle_notifier_v1*>(
        wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
  } else if (!globals->want_ext && std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
    globals->kde_idle = static_cast<org_kde_kwin_idle*>(
        wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// The proxies, before the connection closes: closing it frees none of them.
void DestroyGlobals(const Globals& globals) {
  if (globals.notifier != nullptr) ext_idle_notifier_v1_destroy(globals.notifier);
  if (globals.kde_idle != nullptr) org_kde_kwin_idle_destroy(globals.kde_idle);
  if (globals.seat != nullptr) wl_seat_destroy(globals.seat);
}

class WaylandIdle final : public IdleSource {
 public:
  WaylandIdle(wl_display* display, const Globals& globals, const IdleEvents& events)
      : display_(display), globals_(globals), events_(events) {
    readable_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(readable_.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
  }

  ~WaylandIdle() override {
    readable_.reset();
    DropNotification();
    DestroyGlobals(globals_);
    wl_display_disconnect(display_);
  }

  // The compositors count a new notification's time from its creation.
  bool CountsFromWatch() const override { return true; }

  void Watch(std::chrono::milliseconds timeout) override {
    DropNotification();
    const auto ms = static_cast<uint32_t>(timeout.count());
    if (globals_.notifier != nullptr) {
      ext_ = ext_idle_notifier_v1_get_idle_notification(globals_.notifier, ms, globals_.seat);
      static const ext_idle_notification_v1_listener listener = {
          [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdle*>(data)->Idled(); },
          [](void* data, ext_idle_notification_v1*) {
            static_cast<WaylandIdle*>(data)->Resumed();
          }};
      ext_idle_notification_v1_add_listener(ext_, &listener, this);
    } else {
      kde_ = org_kde_kwin_idle_get_idle_timeout(globals_.kde_idle, globals_.seat, ms);
      static const org_kde_kwin_idle_timeout_listener listener = {
          [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdle*>(data)->Idled(); },
          [](void* data, org_kde_kwin_idle_timeout*) {
            static_cast<WaylandIdle*>(data)->Resumed();
          }};
      org_kde_kwin_idle_timeout_add_listener(kde_, &listener, this);
    }
    wl_display_flush(display_);
  }

 private:
  void DropNotification() {
    if (ext_ != nullptr) ext_idle_notification_v1_destroy(ext_);
    if (kde_ != nullptr) org_kde_kwin_idle_timeout_release(kde_);
    ext_ = nullptr;
    kde_ = nullptr;
    idle_ = false;
  }

  void Idled() {
    idle_ = true;
    if (events_.idle) events_.idle();
  }

  void Resumed() {
    if (!idle_) return;
    idle_ = false;
    if (events_.active) events_.active();
  }

  // The socket is readable: events, or the compositor's end (a read of nothing, an error).
  void OnReadable() {
    if (wl_display_dispatch(display_) != -1) {
      wl_display_flush(display_);
      return;
    }
    // Nothing more will come: stop listening before saying so, as the watcher may delete this.
    readable_->setEnabled(false);
    if (events_.lost) events_.lost();
  }

  wl_display* display_;
  Globals globals_;
  IdleEvents events_;
  std::unique_ptr<QSocketNotifier> readable_;
  ext_idle_notification_v1* ext_ = nullptr;
  org_kde_kwin_idle_timeout* kde_ = nullptr;
  bool idle_ = false;
};

std::unique_ptr<IdleSource> Open(const IdleEvents& events, bool want_ext) {
  // Never the default socket name: without the variable this is no Wayland session.
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') return nullptr;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return nullptr;
  Globals globals;
  globals.want_ext = want_ext;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  const bool answered = wl_display_roundtrip(display) != -1;
  // The globals are bound: the registry's later news (outputs, seats) is of no use here.
  wl_registry_destroy(registry);
  if (answered && globals.seat != nullptr &&
      (globals.notifier != nullptr || globals.kde_idle != nullptr)) {
    return std::make_unique<WaylandIdle>(display, globals, events);
  }
  DestroyGlobals(globals);
  wl_display_disconnect(display);
  return nullptr;
}

}  // namespace

std::unique_ptr<IdleSource> OpenExtIdleNotify(const IdleEvents& events) {
  return Open(events, true);
}

std::unique_ptr<IdleSource> OpenKdeIdle(const IdleEvents& events) { return Open(events, false); }

}  // namespace jacassine::platform::qt::idle
