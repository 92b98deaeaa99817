// The number field's keyboard: it takes digits, signs, the decimal separator and control
// characters, and refuses anything else (and Enter) with a beep: the typing rule of the dialog's
// behaviour (settings_dialog::NumberFieldAcceptsChar).
#pragma once

#include "frontends/win32/windows_api.hpp"

namespace jacassine::platform::win32 {

void AttachNumberField(HWND edit);

}  // namespace jacassine::platform::win32
