// The configuration dialog's controls on Win32: the control identifier of each row of the
// dialog's design (settings_dialog/dialog_design.hpp).
#pragma once

#include "frontends/win32/windows_api.hpp"

#include "settings_dialog/dialog_design.hpp"

namespace jacassine::platform::win32 {

enum ControlId : int {
  kOkButton = IDOK,
  kCancelButton = IDCANCEL,
  kIntervalEdit = 1001,
  kNumberFieldButtons = 1002,  // the number field's up and down buttons
  kFontButton = 1003,
  kIntervalLabel = 1010,
  kOpenBracketLabel = 1011,
  kSecondsLabel = 1012,
  kCreditLabel = 1013,
  kBevel = 1014,
};

constexpr ControlId IdOf(settings_dialog::Control control) {
  switch (control) {
    case settings_dialog::Control::kOk:
      return kOkButton;
    case settings_dialog::Control::kCancel:
      return kCancelButton;
    case settings_dialog::Control::kIntervalField:
      return kIntervalEdit;
    case settings_dialog::Control::kFont:
      return kFontButton;
    case settings_dialog::Control::kIntervalLabel:
      return kIntervalLabel;
    case settings_dialog::Control::kOpenBracket:
      return kOpenBracketLabel;
    case settings_dialog::Control::kSecondsLabel:
      return kSecondsLabel;
    case settings_dialog::Control::kCredit:
      return kCreditLabel;
    case settings_dialog::Control::kBevel:
      return kBevel;
  }
  return kBevel;
}

}  // namespace jacassine::platform::win32
