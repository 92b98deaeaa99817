#include "frontends/win32/saver_window.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/window_names.hpp"
#include "frontends/win32/dpi.hpp"
#include "frontends/win32/input_translation.hpp"
#include "frontends/win32/messages.hpp"
#include "frontends/win32/resource_ids.h"
#include "platform/platform.hpp"

namespace jacassine::platform::win32 {
namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT_PTR kReinstateTimerId = 2;

RECT ScreenRect() {
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The first monitor the session lists, the primary one; the screen when it lists none.
RECT PrimaryMonitorRect(Session& session) {
  const std::vector<Monitor> monitors = session.Monitors();
  if (monitors.empty()) return ScreenRect();
  const Rect& b = monitors.front().bounds;
  return RECT{b.left, b.top, b.left + b.width, b.top + b.height};
}

}  // namespace

class Win32SaverWindow::MethodScope {
 public:
  explicit MethodScope(Win32SaverWindow& window) : window_(window) { ++window_.method_depth_; }
  ~MethodScope() { --window_.method_depth_; }
  MethodScope(const MethodScope&) = delete;
  MethodScope& operator=(const MethodScope&) = delete;

 private:
  Win32SaverWindow& window_;
};

Win32SaverWindow::Win32SaverWindow(Session& session, SaverEvents& events, WindowRole role)
    : session_(session), events_(&events) {
  RegisterBlackWindowClass(session.instance(), SaverClassName(), &ForwardToOwner<Win32SaverWindow>,
                           LoadIconA(session.instance(), MAKEINTRESOURCEA(IDI_JACASSINE)));
  const Rect design = SaverDesignBoundsAt(WindowDpi(nullptr));
  RECT frame{0, 0, design.width, design.height};
  AdjustWindowRectEx(&frame, WS_POPUP, FALSE, WS_EX_TOPMOST);
  // Creation runs no event: the pointer is stored after CreateWindowEx returns, and the core's
  // handlers only start with the show.
  window_ =
      CreateWindowExA(WS_EX_TOPMOST, SaverClassName(), app::kWindowTitle, WS_POPUP, design.left,
                      design.top, frame.right - frame.left, frame.bottom - frame.top,
                      session.app_window(), nullptr, session.instance(), nullptr);
  if (window_ == nullptr) throw WindowError();
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  session_.AddWindow(window_, role);
  // One saver per session: a start that finds another claimed the session at the same moment
  // shows nothing and ends.
  if (role == WindowRole::kMain && !session_.ClaimSaver()) Close();
}

Win32SaverWindow::~Win32SaverWindow() {
  events_ = nullptr;  // the core is going away: nothing more is reported
  if (window_ == nullptr) return;
  KillTimer(window_, kTimerId);
  session_.RemoveWindow(window_);
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

Point Win32SaverWindow::CursorPos() {
  POINT point{};
  GetCursorPos(&point);
  return Point{point.x, point.y};
}

void Win32SaverWindow::ShowCursor(bool show) { ::ShowCursor(show ? TRUE : FALSE); }

void Win32SaverWindow::Close() { session_.CloseMain(window_); }

void Win32SaverWindow::Maximize() {
  MethodScope scope(*this);
  // Placed over the primary monitor by hand rather than with SW_MAXIMIZE: Wine leaves maximising
  // to the window manager, and without one the window would keep its size.
  const RECT screen = PrimaryMonitorRect(session_);
  wanted_ = screen;
  covering_ = true;
  SetWindowPos(window_, nullptr, screen.left, screen.top, screen.right - screen.left,
               screen.bottom - screen.top, SWP_NOACTIVATE | SWP_NOZORDER);
}

bool Win32SaverWindow::Displaced() const {
  if (!IsWindowVisible(window_)) return true;
  RECT rect{};
  GetWindowRect(window_, &rect);
  if (!EqualRect(&rect, &wanted_)) return true;
  if ((GetWindowLongPtrA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) return true;
  // Above it in the z-order: a visible window of another program over the screen it covers.
  for (HWND above = GetWindow(window_, GW_HWNDPREV); above != nullptr;
       above = GetWindow(above, GW_HWNDPREV)) {
    DWORD process = 0;
    GetWindowThreadProcessId(above, &process);
    RECT other{};
    RECT common{};
    if (process != GetCurrentProcessId() && IsWindowVisible(above) &&
        GetWindowRect(above, &other) && IntersectRect(&common, &other, &wanted_)) {
      return true;
    }
  }
  return false;
}

void Win32SaverWindow::ScheduleReinstate() {
  if (!covering_ || events_ == nullptr || reinstate_pending_) return;
  reinstate_pending_ = true;
  SetTimer(window_, kReinstateTimerId, static_cast<UINT>(answers_.Ms()), nullptr);
}

void Win32SaverWindow::Reinstate() {
  reinstate_pending_ = false;
  // A minimised application hides its windows itself; the recall restores them. While an error
  // box is open (it disables its owner) the box is the user's.
  if (!covering_ || events_ == nullptr || ::IsIconic(session_.app_window()) ||
      !IsWindowEnabled(window_) || !Displaced()) {
    return;
  }
  SetWindowPos(window_, HWND_TOPMOST, wanted_.left, wanted_.top, wanted_.right - wanted_.left,
               wanted_.bottom - wanted_.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Hidden, it lost the keyboard: the user's key must reach it again. (The activation step runs
  // once only, so this repeats nothing.)
  if (GetForegroundWindow() != window_) SetForegroundWindow(window_);
  answers_.Answered(std::chrono::steady_clock::now());
}

Size Win32SaverWindow::OuterSize() {
  RECT rect{};
  GetWindowRect(window_, &rect);
  return Size{rect.right - rect.left, rect.bottom - rect.top};
}

int Win32SaverWindow::ScreenDpi() { return WindowDpi(window_); }

bool Win32SaverWindow::StartTimer(unsigned interval_ms) {
  return SetTimer(window_, kTimerId, interval_ms, nullptr) != 0;
}

void Win32SaverWindow::StopTimer() { KillTimer(window_, kTimerId); }

Size Win32SaverWindow::MeasureLabel(std::string_view caption, const Font& font, int width) {
  return label_.Measure(window_, caption, font, width);
}

void Win32SaverWindow::ShowLabel(std::string_view caption, const Font& font, Rect bounds) {
  label_.Show(window_, caption, font, bounds);
}

bool Win32SaverWindow::IsIconic() { return ::IsIconic(session_.app_window()) != FALSE; }

void Win32SaverWindow::Restore() {
  MethodScope scope(*this);
  session_.RestoreApplication();
  SetForegroundWindow(window_);
}

void Win32SaverWindow::BringToFront() {
  MethodScope scope(*this);
  HWND popup = GetLastActivePopup(session_.app_window());
  if (popup == session_.app_window()) popup = window_;
  if (IsWindowVisible(popup) && IsWindowEnabled(popup)) SetForegroundWindow(popup);
}

void Win32SaverWindow::Report(Event event) {
  if (events_ == nullptr) return;
  if (method_depth_ > 0) {
    PostMessageA(window_, kDeferredEvent, static_cast<WPARAM>(event), 0);
    return;
  }
  switch (event) {
    case Event::kShow:
      events_->WindowShown();
      break;
    case Event::kActivate:
      events_->WindowActivated();
      break;
    case Event::kTimer:
      events_->TimerTicked();
      break;
    case Event::kRecall:
      events_->RecallRequested();
      break;
  }
}

LRESULT Win32SaverWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (wparam != FALSE) Report(Event::kShow);
      break;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        Report(Event::kActivate);
      } else {
        // Another program's window came to the front: perhaps over the saver (a topmost one).
        ScheduleReinstate();
      }
      break;
    case WM_TIMER:
      if (wparam == kTimerId) Report(Event::kTimer);
      if (wparam == kReinstateTimerId) {
        KillTimer(window_, kReinstateTimerId);
        Reinstate();
      }
      return 0;
    case WM_WINDOWPOSCHANGED:
      // Hidden, moved or lowered by another program (or by us: the answer checks first).
      ScheduleReinstate();
      break;
    case WM_RECALL:
      Report(Event::kRecall);
      return 0;
    case kDeferredEvent:
      Report(static_cast<Event>(wparam));
      return 0;
    case WM_GETMINMAXINFO: {
      // Maximised, the window covers the whole primary screen, not only its work area.
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      const RECT screen = ScreenRect();
      info->ptMaxPosition = POINT{screen.left, screen.top};
      info->ptMaxSize = POINT{screen.right - screen.left, screen.bottom - screen.top};
      info->ptMaxTrackSize = info->ptMaxSize;
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT paints every pixel
    case WM_PAINT:
      label_.Paint(window_);
      return 0;
    case WM_CLOSE:
      // Alt+F4 and the like close the saver as the core's close does: the loop ends, and the
      // window lives until the core destroys it.
      Close();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

}  // namespace jacassine::platform::win32
