/*
 * Lists the monitors with their bounds and dpi, the primary one first. ListMonitors passes its
 * local vector through EnumDisplayMonitors to AddMonitor, which has run for each monitor by the
 * time that call returns.
 */
#include "frontends/win32/monitors.hpp"

#include "frontends/win32/dpi.hpp"

namespace jacassine::platform::win32 {
namespace {

// GetDpiForMonitor lives in shcore.dll from Windows 8.1 on: looked up by name, so the saver still
// starts without it (every monitor then has the screen's dpi).
int MonitorDpi(HMONITOR monitor) {
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  // Looked up once, on the first call; the library is never freed, so the pointer stays valid.
  static const auto get_dpi_for_monitor = [] {
    HMODULE shcore = LoadLibraryA("shcore.dll");
    return shcore == nullptr ? nullptr
                             : reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void*>(
                                   GetProcAddress(shcore, "GetDpiForMonitor")));
  }();
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  UINT x = 0, y = 0;
  if (get_dpi_for_monitor != nullptr &&
      get_dpi_for_monitor(monitor, kEffectiveDpi, &x, &y) == S_OK && y != 0) {
    return static_cast<int>(y);
  }
  return WindowDpi(nullptr);
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& monitors = *reinterpret_cast<std::vector<Monitor>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // TRUE goes on with the enumeration: a monitor whose data can't be read is left out, and the
  // rest are still listed.
  if (!GetMonitorInfoA(monitor, &info)) return TRUE;
  const RECT& r = info.rcMonitor;
  const Monitor found{{r.left, r.top, r.right - r.left, r.bottom - r.top}, MonitorDpi(monitor)};
  if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
    // Enumeration order does not promise the primary first, hence the insert at the front.
    monitors.insert(monitors.begin(), found);
  } else {
    monitors.push_back(found);
  }
  return TRUE;
}

}  // namespace

std::vector<Monitor> ListMonitors() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace jacassine::platform::win32
