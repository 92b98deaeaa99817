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

constexpr ControlId IdOf(dialog::Control control) {
  switch (control) {
    case dialog::Control::kOk: return kOkButton;
    case dialog::Control::kCancel: return kCancelButton;
    case dialog::Control::kIntervalField: return kIntervalEdit;
    case dialog::Control::kFont: return kFontButton;
    case dialog::Control::kIntervalLabel: return kIntervalLabel;
    case dialog::Control::kOpenBracket: return kOpenBracketLabel;
    case dialog::Control::kSecondsLabel: return kSecondsLabel;
    case dialog::Control::kCredit: return kCreditLabel;
    case dialog::Control::kBevel: return kBevel;
  }
  return kBevel;
}

}  // namespace jacassine::platform::win32
