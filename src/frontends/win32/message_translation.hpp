// A queued Win32 message in the input filter's vocabulary, whose numbers are checked here against
// <windows.h>'s.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include "platform/messages.hpp"

namespace jacassine::platform::win32 {

// ToMessage passes the message number through unchanged, so these pairs must be equal; a mismatch
// stops the build instead of misreading input at run time.
static_assert(wm::kActivate == WM_ACTIVATE);
static_assert(wm::kActivateApp == WM_ACTIVATEAPP);
static_assert(wm::kNcActivate == WM_NCACTIVATE);
static_assert(wm::kKeyDown == WM_KEYDOWN);
static_assert(wm::kKeyUp == WM_KEYUP);
static_assert(wm::kChar == WM_CHAR);
static_assert(wm::kSysKeyDown == WM_SYSKEYDOWN);
static_assert(wm::kSysKeyUp == WM_SYSKEYUP);
static_assert(wm::kTimer == WM_TIMER);
static_assert(wm::kMouseMove == WM_MOUSEMOVE);
static_assert(wm::kLButtonDown == WM_LBUTTONDOWN);
static_assert(wm::kLButtonUp == WM_LBUTTONUP);
static_assert(wm::kRButtonDown == WM_RBUTTONDOWN);
static_assert(wm::kRButtonUp == WM_RBUTTONUP);
static_assert(wm::kMButtonDown == WM_MBUTTONDOWN);
static_assert(wm::kMButtonUp == WM_MBUTTONUP);
static_assert(wm::kMouseWheel == WM_MOUSEWHEEL);
// Between WM_USER and WM_APP lie the numbers a window class may define for itself, clear of the
// system's own messages above.
static_assert(WM_RECALL > WM_USER && WM_RECALL < WM_APP);

inline Message ToMessage(const MSG& msg) {
  // wParam widens as unsigned and lParam as signed, so an lParam of -1 stays -1 in 32-bit and
  // 64-bit builds alike.
  return Message{msg.message, static_cast<std::uint64_t>(msg.wParam),
                 static_cast<std::int64_t>(msg.lParam), reinterpret_cast<std::uintptr_t>(msg.hwnd)};
}

}  // namespace jacassine::platform::win32
