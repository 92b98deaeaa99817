#include "frontends/win32/number_field_buttons.hpp"

#include <commctrl.h>

namespace jacassine::platform::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 2;
constexpr UINT_PTR kRepeatTimer = 0x4A43;  // our own id, apart from the control's

// The step of the button under a point of the (vertical) control: +1 on the upper half.
int StepAt(HWND updown, LPARAM point) {
  RECT client;
  GetClientRect(updown, &client);
  return static_cast<short>(HIWORD(point)) < (client.bottom - client.top) / 2 ? 1 : -1;
}

void Step(HWND updown, int step) {
  // UDM_GETPOS32 reads the number the field holds now, typed or not; UDM_SETPOS32 keeps to the
  // range and writes the buddy's text, whose change the dialog reports.
  BOOL error = FALSE;
  const int value =
      static_cast<int>(SendMessageA(updown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
  SendMessageA(updown, UDM_SETPOS32, 0, value + step);
}

LRESULT CALLBACK ButtonsProc(HWND updown, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                             DWORD_PTR data) {
  // `data` keeps the held button's step (0 when none).
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int step = StepAt(updown, lparam);
      SetWindowSubclass(updown, &ButtonsProc, kSubclassId, static_cast<DWORD_PTR>(step + 2));
      SetCapture(updown);
      if (HWND buddy = reinterpret_cast<HWND>(SendMessageA(updown, UDM_GETBUDDY, 0, 0))) {
        SetFocus(buddy);
      }
      Step(updown, step);
      SetTimer(updown, kRepeatTimer, kButtonsFirstRepeatMs, nullptr);
      return 0;
    }
    case WM_TIMER:
      if (wparam != kRepeatTimer) break;
      if (data != 0) {
        Step(updown, static_cast<int>(data) - 2);
        SetTimer(updown, kRepeatTimer, kButtonsRepeatMs, nullptr);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      KillTimer(updown, kRepeatTimer);
      SetWindowSubclass(updown, &ButtonsProc, kSubclassId, 0);
      if (message == WM_LBUTTONUP && GetCapture() == updown) ReleaseCapture();
      return 0;
    case WM_NCDESTROY:
      KillTimer(updown, kRepeatTimer);
      RemoveWindowSubclass(updown, &ButtonsProc, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(updown, message, wparam, lparam);
}

}  // namespace

void AttachNumberFieldButtons(HWND updown) {
  SetWindowSubclass(updown, &ButtonsProc, kSubclassId, 0);
}

}  // namespace jacassine::platform::win32
