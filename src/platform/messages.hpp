// The message vocabulary of the saver's input filter: Win32's message numbers and parameters. The
// Win32 front end hands real messages over; the Qt front end translates its events into them.
#pragma once

#include <cstdint>

#include "platform/geometry.hpp"

namespace jacassine::platform {

struct Message {
  std::uint32_t message = 0;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
  // The window the message is for (Win32's hwnd); 0 for a message to no window.
  std::uintptr_t window = 0;
};

// Named apart from <windows.h>'s macros, which the Win32 front end checks them against.
namespace wm {
inline constexpr std::uint32_t kActivate = 0x0006;
inline constexpr std::uint32_t kActivateApp = 0x001C;
inline constexpr std::uint32_t kNcActivate = 0x0086;
inline constexpr std::uint32_t kKeyDown = 0x0100;
inline constexpr std::uint32_t kKeyUp = 0x0101;
inline constexpr std::uint32_t kChar = 0x0102;
inline constexpr std::uint32_t kSysKeyDown = 0x0104;
inline constexpr std::uint32_t kSysKeyUp = 0x0105;
inline constexpr std::uint32_t kTimer = 0x0113;
inline constexpr std::uint32_t kMouseMove = 0x0200;
inline constexpr std::uint32_t kLButtonDown = 0x0201;
inline constexpr std::uint32_t kLButtonUp = 0x0202;
inline constexpr std::uint32_t kRButtonDown = 0x0204;
inline constexpr std::uint32_t kRButtonUp = 0x0205;
inline constexpr std::uint32_t kMButtonDown = 0x0207;
inline constexpr std::uint32_t kMButtonUp = 0x0208;
inline constexpr std::uint32_t kMouseWheel = 0x020A;
}  // namespace wm

// The saver's private message: a second start asks the running saver to come to the front.
inline constexpr std::uint32_t WM_RECALL = 0x1400;

// The window class name under which the running saver can be found.
inline constexpr const char* kSaverClassName = "ma jacassine";

// lParam of a mouse message: x in the low 16 bits, y in the next 16, as Win32 packs them.
constexpr std::int64_t MouseLParam(int x, int y) noexcept {
  return static_cast<std::int64_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                   (static_cast<std::uint32_t>(x) & 0xFFFFu));
}

// The position in a mouse message's lParam, each half taken as a signed 16-bit value (as
// GET_X_LPARAM and GET_Y_LPARAM do), so positions left of or above the origin stay negative.
constexpr Point MousePoint(std::int64_t lParam) noexcept {
  const auto packed = static_cast<std::uint64_t>(lParam);
  return Point{static_cast<std::int16_t>(packed & 0xFFFFu),
               static_cast<std::int16_t>((packed >> 16) & 0xFFFFu)};
}

}  // namespace jacassine::platform
