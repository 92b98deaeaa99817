// The number field's up and down buttons, held down: one step at once, again after 400 ms, then
// every 100 ms (the up-down control's own pace is its system's).
#pragma once

#include "frontends/win32/windows_api.hpp"

namespace jacassine::platform::win32 {

inline constexpr UINT kSpinFirstRepeatMs = 400;
inline constexpr UINT kSpinRepeatMs = 100;

void AttachSpinButtons(HWND updown);

}  // namespace jacassine::platform::win32
