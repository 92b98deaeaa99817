#include "frontends/win32/input_translation.hpp"

#include <cstdint>

namespace jacassine::platform::win32 {
namespace {

// The position in a mouse message's lParam, each half taken as a signed 16-bit value (as
// GET_X_LPARAM and GET_Y_LPARAM do), so positions left of or above the origin stay negative.
POINT MousePoint(LPARAM lparam) {
  const auto packed = static_cast<std::uint64_t>(lparam);
  return POINT{static_cast<std::int16_t>(packed & 0xFFFFu),
               static_cast<std::int16_t>((packed >> 16) & 0xFFFFu)};
}

Point ScreenPoint(HWND window, LPARAM lparam) {
  POINT p = MousePoint(lparam);
  if (window != nullptr && IsWindow(window) &&
      GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
    ::ClientToScreen(window, &p);
  }
  return Point{p.x, p.y};
}

InputEvent Pressed(InputKind kind, bool down) { return InputEvent{kind, down, {}}; }

}  // namespace

std::optional<InputEvent> ToInputEvent(const MSG& msg) {
  switch (msg.message) {
    case WM_MOUSEMOVE:
      return InputEvent{InputKind::kMove, false, ScreenPoint(msg.hwnd, msg.lParam)};
    case WM_KEYDOWN:
      return Pressed(InputKind::kKey, true);
    case WM_KEYUP:
      return Pressed(InputKind::kKey, false);
    case WM_SYSKEYDOWN:
      return Pressed(InputKind::kSystemKey, true);
    case WM_SYSKEYUP:
      return Pressed(InputKind::kSystemKey, false);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return Pressed(InputKind::kButton, true);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return Pressed(InputKind::kButton, false);
    case WM_MOUSEWHEEL:
      return Pressed(InputKind::kWheel, false);
    default:  // the recall and the timer too: the window handles them, no rule of input reads them
      return std::nullopt;
  }
}

}  // namespace jacassine::platform::win32
