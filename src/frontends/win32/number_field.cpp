/*
 * Subclasses an edit control so that typed characters are tested before it sees them; a refused
 * one is swallowed with a beep.
 */
#include "frontends/win32/number_field.hpp"

#include <commctrl.h>

#include "settings_dialog/settings_dialog.hpp"

namespace jacassine::platform::win32 {
namespace {

// Asked anew for each character; a failed or empty answer falls back to '.'.
char DecimalSeparator() {
  char separator[4] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) > 0 &&
      separator[0] != '\0') {
    return separator[0];
  }
  return '.';
}

// The range check comes before the cast, which would otherwise cut 0x130 down to 0x30, the digit
// '0'.
bool Accepted(WPARAM character) {
  return character <= 0xFF && settings_dialog::NumberFieldAcceptsChar(
                                  static_cast<unsigned char>(character), DecimalSeparator());
}

LRESULT CALLBACK FieldProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                           DWORD_PTR) {
  if (message == WM_CHAR && !Accepted(wparam)) {
    MessageBeep(0);
    return 0;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

void AttachNumberField(HWND edit) { SetWindowSubclass(edit, &FieldProc, 1, 0); }

}  // namespace jacassine::platform::win32
