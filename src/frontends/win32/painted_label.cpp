/*
 * Keeps one caption with its font and bounds, and draws it only in answer to a paint request. Show
 * and Hide just change that state and invalidate the places concerned; Paint then composes the
 * update area off screen and copies it over.
 */
#include "frontends/win32/painted_label.hpp"

namespace jacassine::platform::win32 {

// A name already registered keeps its first procedure and icon.
void RegisterBlackWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon) {
  WNDCLASSA existing{};
  if (GetClassInfoA(instance, name, &existing)) return;
  WNDCLASSA cls{};
  cls.lpfnWndProc = procedure;
  cls.hInstance = instance;
  cls.hIcon = icon;
  cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  cls.lpszClassName = name;
  RegisterClassA(&cls);
}

Size PaintedLabel::Measure(HWND window, std::string_view caption, const Font& font, int width) {
  HDC dc = GetDC(window);
  const Size size = MeasureText(dc, fonts_.Get(font), caption, width);
  ReleaseDC(window, dc);
  return size;
}

void PaintedLabel::InvalidateBounds(HWND window) const {
  if (!shown_) return;
  const RECT rect{bounds_.left, bounds_.top, bounds_.left + bounds_.width,
                  bounds_.top + bounds_.height};
  // No erase is asked for, since Paint fills the background itself.
  InvalidateRect(window, &rect, FALSE);
}

void PaintedLabel::Show(HWND window, std::string_view caption, const Font& font, Rect bounds) {
  // Called before and after the change: first for the old bounds, if a label was shown, then for
  // the new ones.
  InvalidateBounds(window);
  caption_.assign(caption);
  font_ = font;
  bounds_ = bounds;
  shown_ = true;
  InvalidateBounds(window);
}

void PaintedLabel::Hide(HWND window) {
  // Must come before the flag is cleared, as InvalidateBounds does nothing for a hidden label.
  InvalidateBounds(window);
  shown_ = false;
}

void PaintedLabel::Paint(HWND window) {
  PAINTSTRUCT paint;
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
    if (shown_) {
      // The bitmap covers only the update area, so client coordinates are shifted: with area.left
      // at 100, a label at 130 lands at 30. The origin goes back to 0 before BitBlt, whose source
      // point is subject to it too.
      SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
      DrawLabelText(memory, fonts_.Get(font_), font_.color, caption_, bounds_);
      SetViewportOrgEx(memory, 0, 0, nullptr);
    }
    BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
    // A bitmap can't be deleted while it is selected into a device context.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
  EndPaint(window, &paint);
}

}  // namespace jacassine::platform::win32
