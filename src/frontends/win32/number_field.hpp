// The number field's keyboard: it takes digits, signs, the decimal separator and control
// characters, and refuses anything else (and Enter) with a beep, as a spin edit does.
#pragma once

#include "frontends/win32/windows_api.hpp"

namespace jacassine::platform::win32 {

void AttachNumberField(HWND edit);

}  // namespace jacassine::platform::win32
