// The label as a window shows it: measured, drawn on black in one repaint of its old and new
// places, painted double-buffered. Shared by the saver window and the hosted window.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include <string>
#include <string_view>

#include "frontends/win32/label_text.hpp"
#include "platform/geometry.hpp"
#include "platform/saver_window.hpp"

namespace jacassine::platform::win32 {

class LabelCanvas {
 public:
  Size Measure(HWND window, std::string_view caption, const LabelFont& font, int width);
  // Keeps the label and invalidates where it was and where it is now.
  void Show(HWND window, std::string_view caption, const LabelFont& font, Rect bounds);
  // WM_PAINT: black, and the label over it.
  void Paint(HWND window);

 private:
  LabelFontCache fonts_;
  std::string caption_;
  LabelFont font_;
  Rect bounds_;
  bool has_label_ = false;
};

}  // namespace jacassine::platform::win32
