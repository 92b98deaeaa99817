// The X server's word on idle, through its screen saver extension (MIT-SCREEN-SAVER). The server's
// own screen saver is set to fire after the watched time and to show nothing of its own (an input-
// only window of ours in place of its blanking); its "on" is the session's idle, its "off" the
// next input. A client that suspends the screen saver (XScreenSaverSuspend, as video players do)
// or resets it keeps the server from firing, so it keeps the watcher from firing too. The server's
// settings (xset q) are put back as they were found when the source goes.
#pragma once

#include <memory>

#include "frontends/qt/idle/idle_source.hpp"

namespace jacassine::platform::qt::idle {

// Nullptr without an X display, in a Wayland session (XWayland's idle time misses the session's
// Wayland input), or when the server has no screen saver extension.
std::unique_ptr<IdleSource> OpenX11IdleSource(const IdleEvents& events);

}  // namespace jacassine::platform::qt::idle
