// The monitors of the desktop as the saver sees them: where each one is, a plain black window
// that covers one, and the news that the set changed.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry.hpp"
#include "platform/label_surface.hpp"

namespace jacassine::platform {

// One monitor, in screen coordinates (the primary monitor's top-left is the origin on Windows;
// monitors left of or above it have negative coordinates).
struct Monitor {
  Rect bounds;
  int dpi = 96;  // dots per inch of the monitor (96 at 100 %)
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

// A black, borderless, always-on-top window over one monitor other than the primary one, owned by
// the application. It is shown, without taking the focus, as it is created, and goes with its
// object. Its input passes through the message loop as the main window's does. The label is
// drawn in it while the sentence is on its monitor.
class CoverWindow : public LabelSurface {
 public:
  ~CoverWindow() override = default;
  // Takes the label away: the window is all black again.
  virtual void HideLabel() = 0;
};

// What the platform reports when monitors come or go, or move. Called from the message loop,
// never from inside one of the platform's own methods.
class MonitorEvents {
 public:
  virtual ~MonitorEvents() = default;
  virtual void MonitorsChanged() = 0;
};

}  // namespace jacassine::platform
