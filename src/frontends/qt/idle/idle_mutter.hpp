// GNOME, on Wayland or X11: Mutter's idle monitor on the session bus (a watch of the idle time,
// then one of the next input), GNOME's session inhibitors for idle (what players and browsers
// ask gnome-session for, the compositor's idle inhibitors included) and the lock screen's state,
// where gnome-session and the shell are on the bus.
#pragma once

#include "frontends/qt/idle/idle_source.hpp"

namespace jacassine::platform::qt::idle {

// nullptr without a session bus, or when Mutter's idle monitor is not on it.
std::unique_ptr<IdleSource> OpenMutter(const IdleEvents& events);

}  // namespace jacassine::platform::qt::idle
