// The label as a black window paints it: repainted from a memory bitmap in one pass, the old and
// the new place together, so a moving label leaves no trace and never flickers. The saver window
// the covers and the hosted window each hold one.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include <string>
#include <string_view>

#include "frontends/win32/label_text.hpp"
#include "platform/font.hpp"
#include "platform/geometry.hpp"

namespace jacassine::platform::win32 {

// Registers, once, a window class with a black background and the arrow cursor.
void RegisterBlackWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon);

class PaintedLabel {
 public:
  // The size of `caption` wrapped within `width` in `font`, exactly as Paint draws it.
  Size Measure(HWND window, std::string_view caption, const Font& font, int width);
  // Draws `caption` within `bounds` (client coordinates of `window`) from the next paint on.
  void Show(HWND window, std::string_view caption, const Font& font, Rect bounds);
  // Takes it away: the window paints all black.
  void Hide(HWND window);
  // WM_PAINT: black, with the label over it.
  void Paint(HWND window);

 private:
  void InvalidateBounds(HWND window) const;

  LabelFontCache fonts_;
  std::string caption_;
  Font font_;
  Rect bounds_;
  bool shown_ = false;
};

}  // namespace jacassine::platform::win32
