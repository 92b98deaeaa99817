/*
 * Holds one caption with its font and place, and paints it through an off-screen bitmap. Show only
 * stores the label and marks areas as dirty; the drawing waits for the WM_PAINT that calls Paint.
 * Measure and Paint draw on the same font cache.
 */
#include "frontends/win32/label_canvas.hpp"

namespace jacassine::platform::win32 {

Size LabelCanvas::Measure(HWND window, std::string_view caption, const LabelFont& font, int width) {
  HDC dc = GetDC(window);
  const Size size = MeasureText(dc, fonts_.Get(font), caption, width);
  ReleaseDC(window, dc);
  return size;
}

void LabelCanvas::Show(HWND window, std::string_view caption, const LabelFont& font, Rect bounds) {
  // The old and the new place are repainted together in one pass, from a memory bitmap.
  if (has_label_) {
    const RECT old{bounds_.left, bounds_.top, bounds_.left + bounds_.width,
                   bounds_.top + bounds_.height};
    InvalidateRect(window, &old, FALSE);
  }
  caption_.assign(caption);
  font_ = font;
  bounds_ = bounds;
  has_label_ = true;
  const RECT now{bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
  InvalidateRect(window, &now, FALSE);
}

void LabelCanvas::Paint(HWND window) {
  PAINTSTRUCT paint;
  // BeginPaint clears the dirty region even when it is empty; without it WM_PAINT would keep
  // coming.
  HDC dc = BeginPaint(window, &paint);
  const RECT& area = paint.rcPaint;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width > 0 && height > 0) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const RECT local{0, 0, width, height};
    FillRect(memory, &local, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (has_label_) {
      // The bitmap covers just the dirty area, so the origin shifts: with area.left at 100, a
      // label at 120 lands in bitmap column 20.
      SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
      DrawLabelText(memory, fonts_.Get(font_), font_.color, caption_, bounds_);
      // BitBlt reads its source through this origin too, so it goes back to zero first.
      SetViewportOrgEx(memory, 0, 0, nullptr);
    }
    BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
    // A bitmap must be out of its DC before it is deleted.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
  EndPaint(window, &paint);
}

}  // namespace jacassine::platform::win32
