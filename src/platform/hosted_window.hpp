// What the hosted mode asks of a windowing system: a window of ours inside a window a host gives
// (the Windows shell's preview, a Linux screen saver daemon or locker), and what it reports back.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry.hpp"
#include "platform/label_surface.hpp"

namespace jacassine::platform {

// The window a host gives: the screen's root window, or a window named by its handle or id.
struct HostWindow {
  bool root = false;
  std::uint64_t id = 0;  // an HWND on Windows, an X window id on Linux; unused for the root
  friend bool operator==(const HostWindow&, const HostWindow&) = default;
};

// Events of the hosted window, implemented by the core; called as they happen, never from inside
// one of the window's methods. They do not throw.
class HostedEvents {
 public:
  virtual ~HostedEvents() = default;
  virtual void TimerTicked() = 0;
  virtual void HostResized() = 0;  // the host took a new size, and our window with it
};

// Our window, filling the host's client area and following its size. It registers as nothing (no
// saver class name, no recall socket), filters no input and leaves the cursor alone. The front end
// ends the message loop itself when the host window goes away (or the process is asked to end).
class HostedWindow : public LabelSurface, public IntervalTimer {
 public:
  ~HostedWindow() override = default;

  // Our window's client size: the host's, as it is now.
  virtual Size ClientSize() = 0;
  // The size of the screen (monitor) the host window is on, and its dots per inch.
  virtual Size ScreenSize() = 0;
  virtual int ScreenDpi() = 0;
};

}  // namespace jacassine::platform
