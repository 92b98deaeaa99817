// The number field's up and down buttons, held down: one step at once, again after 400 ms, then
// every 100 ms (the up-down control's own pace is its system's).
#pragma once

#include "frontends/win32/windows_api.hpp"

namespace jacassine::platform::win32 {

inline constexpr UINT kButtonsFirstRepeatMs = 400;
inline constexpr UINT kButtonsRepeatMs = 100;

void AttachNumberFieldButtons(HWND updown);

}  // namespace jacassine::platform::win32
