// What the saver window's behaviour asks of a windowing system, and what the windowing system
// reports back. The behaviour (thresholds, orders of steps, sizes, draws, error texts) lives in the
// core; an implementation translates and draws, and decides nothing.
#pragma once

#include <string_view>

#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "platform/label_surface.hpp"

namespace jacassine::platform {

// Where the saver window sits, and its client size, until the activation step maximises it
// (pixels at 96 dpi).
inline constexpr Rect kSaverDesignBounds{215, 404, 416, 129};

// The design bounds on a screen of `dpi`: every length scaled by dpi / 96, as Win32 scales.
constexpr Rect SaverDesignBoundsAt(int dpi) noexcept {
  return Rect{base::MulDiv(kSaverDesignBounds.left, dpi, 96),
              base::MulDiv(kSaverDesignBounds.top, dpi, 96),
              base::MulDiv(kSaverDesignBounds.width, dpi, 96),
              base::MulDiv(kSaverDesignBounds.height, dpi, 96)};
}

// Events of the saver window, implemented by the core. An implementation calls them as they happen
// and never from inside one of its own methods below; each one guards itself (errors go to the
// error box), so they do not throw.
class SaverEvents {
 public:
  virtual ~SaverEvents() = default;
  virtual void WindowShown() = 0;  // the window is being shown (before it first takes the focus)
  virtual void WindowActivated() = 0;  // the window took the focus; call it every time, the core
                                       // runs its activation step only the first time
  virtual void TimerTicked() = 0;      // the timer ticked
  virtual void RecallRequested() = 0;  // a second start asked for the running saver
};

class SaverWindow : public LabelSurface, public IntervalTimer {
 public:
  ~SaverWindow() override = default;

  // The mouse position in screen coordinates.
  virtual Point CursorPos() = 0;
  // Whether CursorPos knows where the mouse is before it has moved over one of the program's
  // windows. A Wayland client learns the pointer's position only from its enters and moves.
  virtual bool KnowsCursorPos() { return true; }
  // One step on the cursor's display counter: hidden while the counter is below 0.
  virtual void ShowCursor(bool show) = 0;

  // Ends the message loop, this being the main window. It does not hide the window: the window
  // stays until it is destroyed, after the loop.
  virtual void Close() = 0;
  // Makes the window cover the screen.
  virtual void Maximize() = 0;
  // The window's outer size, as it is now.
  virtual Size OuterSize() = 0;
  // Dots per inch of the screen the window is on (96 at 100 %).
  virtual int ScreenDpi() = 0;

  // The recall: is the application minimised; restore it (with the focus); bring it to the front.
  virtual bool IsIconic() = 0;
  virtual void Restore() = 0;
  virtual void BringToFront() = 0;
};

}  // namespace jacassine::platform
