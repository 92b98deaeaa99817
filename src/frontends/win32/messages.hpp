// The program's own window messages, all numbered here so that no two share a number.
#pragma once

#include "frontends/win32/windows_api.hpp"

namespace jacassine::platform::win32 {

// The saver's private message: a second start asks the running saver to come to the front.
inline constexpr UINT WM_RECALL = 0x1400;
static_assert(WM_RECALL > WM_USER && WM_RECALL < WM_APP);

// An event that arose inside one of the saver window's own methods, reported from the queue.
inline constexpr UINT kDeferredEvent = WM_APP + 1;
// WM_DISPLAYCHANGE, reported from the queue rather than from inside whatever sent it.
inline constexpr UINT kMonitorsChanged = WM_APP + 2;

}  // namespace jacassine::platform::win32
