// The Wayland compositors' idle protocols, on a connection of the watcher's own to
// WAYLAND_DISPLAY (the watcher has no window, so no Qt Wayland platform): ext-idle-notify-v1, and
// KDE's older org_kde_kwin_idle, which sway 1.7 offers instead. Both compositors' notifications
// already honour the idle inhibitors of their clients (zwp_idle_inhibit_manager_v1), so these
// sources report no inhibitor of their own.
#pragma once

#include "frontends/qt/idle/idle_source.hpp"

namespace jacassine::platform::qt::idle {

// nullptr without WAYLAND_DISPLAY, when the compositor cannot be reached, or when it has no
// such global (or no seat).
std::unique_ptr<IdleSource> OpenExtIdleNotify(const IdleEvents& events);
std::unique_ptr<IdleSource> OpenKdeIdle(const IdleEvents& events);

}  // namespace jacassine::platform::qt::idle
