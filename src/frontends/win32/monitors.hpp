// The monitors on Win32, the primary one first, each with its own dpi (the process is per-monitor
// aware, so bounds are in the monitor's own pixels).
#pragma once

#include "frontends/win32/windows_api.hpp"

#include <functional>
#include <vector>

#include "platform/monitors.hpp"

namespace jacassine::platform::win32 {

// EnumDisplayMonitors, GetMonitorInfo and GetDpiForMonitor (where the system has it).
std::vector<Monitor> ListMonitors();

// Where the front end takes its monitors from: ListMonitors, or a list a test gives in its place
// (Wine shows a single monitor however many the X server has).
using MonitorLister = std::function<std::vector<Monitor>()>;

}  // namespace jacassine::platform::win32
