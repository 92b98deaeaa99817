/*
 * Puts one pop-up window over a monitor and answers its messages through the object that owns it.
 * The window's user data points to that object from just after creation until just before
 * destruction. Label calls go to label_, which also does the painting when WM_PAINT arrives.
 */
#include "frontends/win32/cover_window.hpp"

#include "app/window_names.hpp"

namespace jacassine::platform::win32 {

Win32CoverWindow::Win32CoverWindow(Session& session, const Monitor& monitor) {
  RegisterBlackWindowClass(session.instance(), kCoverClassName, &ForwardToOwner<Win32CoverWindow>,
                           nullptr);
  const Rect& b = monitor.bounds;
  window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kCoverClassName,
                            app::kWindowTitle, WS_POPUP, b.left, b.top, b.width, b.height,
                            session.app_window(), nullptr, session.instance(), nullptr);
  // Messages sent during CreateWindowExA come before this pointer is set; the window is shown only
  // afterwards.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ShowWindow(window_, SW_SHOWNOACTIVATE);
}

Win32CoverWindow::~Win32CoverWindow() {
  if (window_ == nullptr) return;
  // Cleared first, so that messages sent by DestroyWindow find no pointer to an object already in
  // its destructor.
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

Size Win32CoverWindow::MeasureLabel(std::string_view caption, const Font& font, int width) {
  return label_.Measure(window_, caption, font, width);
}

void Win32CoverWindow::ShowLabel(std::string_view caption, const Font& font, Rect bounds) {
  label_.Show(window_, caption, font, bounds);
}

void Win32CoverWindow::HideLabel() { label_.Hide(window_); }

LRESULT Win32CoverWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT paints every pixel
    case WM_PAINT:
      label_.Paint(window_);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // a click leaves the focus with the saver window
    case WM_CLOSE:
      return 0;  // only the saver closes its covers
    default:
      return DefWindowProcA(window_, message, wparam, lparam);
  }
}

}  // namespace jacassine::platform::win32
