/*
 * Keeps a child window stretched over a parent window and passes timer ticks and size changes on
 * to the events object. Once the constructor has made the window, two timers drive it: one ticks
 * for the events object, the other runs FollowParent. The handle in window_ carries the state: it
 * is null after a failed creation and again after WM_DESTROY, and the destructor reads it to learn
 * whether a window is left to take down.
 */
#include "frontends/win32/hosted_window.hpp"

#include "app/window_names.hpp"
#include "frontends/win32/dpi.hpp"

namespace jacassine::platform::win32 {
namespace {

constexpr const char* kHostedClassName = "Jacassine preview";
constexpr UINT_PTR kSentenceTimerId = 1;
// The parent belongs to another process: its resizes send us nothing, so they are looked for.
constexpr UINT_PTR kParentTimerId = 2;
constexpr UINT kParentCheckMs = 100;

}  // namespace

std::unique_ptr<Win32HostedWindow> Win32HostedWindow::Create(Session& session, HostedEvents& events,
                                                             HWND parent, WindowRole role) {
  if (parent == nullptr || !IsWindow(parent)) return nullptr;
  // The constructor is private, out of std::make_unique's reach. It reports failure by leaving
  // window_ null, and the destructor accepts such an object.
  std::unique_ptr<Win32HostedWindow> window(new Win32HostedWindow(session, events, parent, role));
  if (window->window_ == nullptr) return nullptr;
  return window;
}

Win32HostedWindow::Win32HostedWindow(Session& session, HostedEvents& events, HWND parent,
                                     WindowRole role)
    : session_(session), events_(&events), parent_(parent) {
  RegisterBlackWindowClass(session.instance(), kHostedClassName, &ForwardToOwner<Win32HostedWindow>,
                           nullptr);
  RECT client{};
  GetClientRect(parent_, &client);
  // No WM_PARENTNOTIFY: the parent's thread may be waiting on ours while it destroys us.
  window_ =
      CreateWindowExA(WS_EX_NOPARENTNOTIFY, kHostedClassName, app::kWindowTitle,
                      WS_CHILD | WS_VISIBLE, 0, 0, client.right - client.left,
                      client.bottom - client.top, parent_, nullptr, session.instance(), nullptr);
  if (window_ == nullptr) return;
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetTimer(window_, kParentTimerId, kParentCheckMs, nullptr);
  session_.AddWindow(window_, role);
}

Win32HostedWindow::~Win32HostedWindow() {
  // From here on Handle and FollowParent find no events object to call.
  events_ = nullptr;
  if (window_ == nullptr) return;  // gone with its parent
  session_.RemoveWindow(window_);
  // Cleared before DestroyWindow, which sends WM_DESTROY at once: Handle takes that message as the
  // parent's end and would post a quit.
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

Size Win32HostedWindow::ClientSize() {
  RECT client{};
  GetClientRect(window_, &client);
  return Size{client.right - client.left, client.bottom - client.top};
}

Size Win32HostedWindow::ScreenSize() {
  MONITORINFO info{};
  // GetMonitorInfoA fails unless cbSize is set beforehand.
  info.cbSize = sizeof info;
  if (!GetMonitorInfoA(MonitorFromWindow(parent_, MONITOR_DEFAULTTONEAREST), &info)) {
    return Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return Size{info.rcMonitor.right - info.rcMonitor.left,
              info.rcMonitor.bottom - info.rcMonitor.top};
}

int Win32HostedWindow::ScreenDpi() { return WindowDpi(window_); }

bool Win32HostedWindow::StartTimer(unsigned interval_ms) {
  // Setting an id that is already running replaces that timer, so a second call changes the
  // interval and adds no second tick.
  return SetTimer(window_, kSentenceTimerId, interval_ms, nullptr) != 0;
}

void Win32HostedWindow::StopTimer() { KillTimer(window_, kSentenceTimerId); }

Size Win32HostedWindow::MeasureLabel(std::string_view caption, const Font& font, int width) {
  return label_.Measure(window_, caption, font, width);
}

void Win32HostedWindow::ShowLabel(std::string_view caption, const Font& font, Rect bounds) {
  label_.Show(window_, caption, font, bounds);
}

void Win32HostedWindow::FollowParent() {
  if (!IsWindow(parent_)) {
    PostQuitMessage(0);
    return;
  }
  RECT parent{};
  GetClientRect(parent_, &parent);
  const Size now = ClientSize();
  // Without this test HostResized would fire at every check, about ten times a second.
  if (now.width == parent.right - parent.left && now.height == parent.bottom - parent.top) return;
  SetWindowPos(window_, nullptr, 0, 0, parent.right - parent.left, parent.bottom - parent.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Told after the move, so that ClientSize already gives the new size to whoever asks from inside
  // the event.
  if (events_ != nullptr) events_->HostResized();
}

LRESULT Win32HostedWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_TIMER:
      if (wparam == kSentenceTimerId && events_ != nullptr) events_->TimerTicked();
      if (wparam == kParentTimerId) FollowParent();
      return 0;
    case WM_DESTROY:
      // Destroyed with the parent: the shell closed the preview.
      session_.RemoveWindow(window_);
      SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
      // The null handle keeps the destructor from removing and destroying the window a second
      // time.
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT paints every pixel
    case WM_PAINT:
      label_.Paint(window_);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

}  // namespace jacassine::platform::win32
