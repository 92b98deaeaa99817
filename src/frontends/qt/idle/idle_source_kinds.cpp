// The order in which the idle watcher tries the desktop's interfaces: each source's own file
// says what it asks and what it sees.
#include "frontends/qt/idle/idle_source.hpp"

#include "frontends/qt/idle/idle_mutter.hpp"
#include "frontends/qt/idle/idle_wayland.hpp"
#include "frontends/qt/idle/idle_x11.hpp"

namespace jacassine::platform::qt::idle {

const std::vector<IdleSourceKind>& IdleSourceKinds() {
  static const std::vector<IdleSourceKind> kinds = {
      // GNOME's idle monitor, X11 or Wayland (idle_mutter.cpp).
      {"org.gnome.Mutter.IdleMonitor", OpenMutter},
      // Wayland: ext-idle-notify-v1, then KDE's org_kde_kwin_idle (idle_wayland.cpp).
      {"ext-idle-notify-v1", OpenExtIdleNotify},
      {"org_kde_kwin_idle", OpenKdeIdle},
      // Any other X11 session: the MIT-SCREEN-SAVER extension (idle_x11.cpp).
      {"MIT-SCREEN-SAVER", OpenX11IdleSource},
  };
  return kinds;
}

}  // namespace jacassine::platform::qt::idle
