// What a real window shows: the box of its non-black pixels, read back from its device context.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace jacassine::platform::win32::testing {

// The non-black pixels of the window's client area, as a rectangle (empty when none), and
// whether one of them has exactly `color`.
struct Ink {
  RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  bool has_color = false;
};

inline Ink ReadInk(HWND window, COLORREF color) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  GdiFlush();
  Ink ink;
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  const std::uint32_t wanted =
      (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  for (LONG y = 0; y < client.bottom; ++y) {
    for (LONG x = 0; x < client.right; ++x) {
      const std::uint32_t pixel = pixels[y * client.right + x] & 0xFFFFFF;
      if (pixel == 0) continue;
      ink.box = RECT{std::min(ink.box.left, x), std::min(ink.box.top, y),
                     std::max(ink.box.right, x + 1), std::max(ink.box.bottom, y + 1)};
      ink.has_color = ink.has_color || pixel == wanted;
    }
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return ink;
}

}  // namespace jacassine::platform::win32::testing
