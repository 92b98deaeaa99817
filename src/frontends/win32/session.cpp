#include "frontends/win32/session.hpp"

#include <string>

#include "app/window_names.hpp"
#include "frontends/win32/messages.hpp"
#include "frontends/win32/resource_ids.h"

namespace jacassine::platform::win32 {
namespace {

constexpr const char* kAppClassName = "Jacassine application";

// The claim's name, after the saver's class (a test process's own class gets a claim of its own),
// in the session's namespace.
std::string ClaimName() { return std::string("Local\\") + app::SaverClassName() + " saver"; }

}  // namespace

Session::Session(HINSTANCE instance) : instance_(instance) {
  WNDCLASSA cls{};
  cls.lpfnWndProc = &Session::AppWindowProc;
  cls.hInstance = instance;
  cls.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_JACASSINE));
  cls.lpszClassName = kAppClassName;
  RegisterClassA(&cls);
  // Zero-sized and hidden: it only shows, as a taskbar button, while the application is
  // minimised.
  app_window_ = CreateWindowExA(
      0, kAppClassName, app::kWindowTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
      GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
      instance, nullptr);
  SetWindowLongPtrA(app_window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Session::~Session() {
  if (app_window_ != nullptr) DestroyWindow(app_window_);
  if (saver_claim_ != nullptr) CloseHandle(saver_claim_);
}

bool Session::ClaimSaver() {
  if (saver_claim_ != nullptr) return true;
  HANDLE claim = CreateMutexA(nullptr, FALSE, ClaimName().c_str());
  if (claim == nullptr) return true;  // no claim to be had: the saver runs as it did without one
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(claim);
    return false;
  }
  saver_claim_ = claim;
  return true;
}

bool Session::SaverClaimed() {
  HANDLE claim = OpenMutexA(SYNCHRONIZE, FALSE, ClaimName().c_str());
  if (claim == nullptr) return false;
  CloseHandle(claim);
  return true;
}

void Session::AddWindow(HWND window, WindowRole role) {
  if (role != WindowRole::kMain) return;
  main_window_ = window;
  main_closed_ = false;
}

void Session::RemoveWindow(HWND window) {
  if (main_window_ == window) main_window_ = nullptr;
  if (dialog_ == window) dialog_ = nullptr;
}

void Session::CloseMain(HWND window) {
  if (window != main_window_) return;
  main_closed_ = true;
  PostQuitMessage(0);
}

void Session::ShowMainWindow() {
  if (main_window_ == nullptr) return;
  // A child window (the preview) shows with its parent.
  if ((GetWindowLongPtrA(main_window_, GWL_STYLE) & WS_CHILD) != 0) return;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  const int command =
      (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
  if (command == SW_SHOWMINNOACTIVE) {
    ShowWindow(app_window_, SW_SHOWMINNOACTIVE);
    return;
  }
  main_shown_ = true;
  ShowWindow(main_window_, command == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void Session::RestoreApplication() { ShowWindow(app_window_, SW_RESTORE); }

void Session::OnApplicationRestored() {
  // Back to hidden: the application window exists for its taskbar button only.
  SetWindowPos(app_window_, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  if (!main_shown_ && main_window_ != nullptr) {
    main_shown_ = true;
    ShowWindow(main_window_, SW_SHOWNORMAL);
  }
}

LRESULT CALLBACK Session::AppWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<Session*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self != nullptr) {
    switch (message) {
      case WM_SIZE:
        if (wparam == SIZE_RESTORED && IsWindowVisible(window)) self->OnApplicationRestored();
        return 0;
      case WM_DISPLAYCHANGE:
        // Sent to every top-level window when monitors come, go or change.
        PostMessageA(window, kMonitorsChanged, 0, 0);
        break;
      case kMonitorsChanged:
        if (self->monitor_events_ != nullptr) self->monitor_events_->MonitorsChanged();
        return 0;
      case WM_CLOSE:
        // The taskbar button's close: the main window's close.
        if (self->main_window_ != nullptr) PostMessageA(self->main_window_, WM_CLOSE, 0, 0);
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace jacassine::platform::win32
