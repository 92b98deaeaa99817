// The configuration dialog's controls as designed: bounds in pixels at 96 dpi, in tab order
// first (the tab stops), then the rest. The client area is 240 x 145.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include "platform/geometry.hpp"

namespace jacassine::platform::win32 {

inline constexpr Size kDialogClientSize{240, 145};
inline constexpr const char* kDialogCaption = "Jacassine - configuration";

enum ControlId : int {
  kOkButton = IDOK,
  kCancelButton = IDCANCEL,
  kSpinEdit = 1001,
  kSpinButtons = 1002,
  kFontButton = 1003,
  kIntervalLabel = 1010,
  kOpenBracketLabel = 1011,
  kSecondsLabel = 1012,
  kCreditLabel = 1013,
  kBevel = 1014,
};

enum class ControlKind { kButton, kDefaultButton, kEdit, kLabel, kCredit, kBevel };

struct ControlSpec {
  ControlId id;
  ControlKind kind;
  Rect bounds;
  const char* caption;
};

// The up-down buttons sit inside the edit's bounds, on its right.
inline constexpr ControlSpec kControls[] = {
    {kOkButton, ControlKind::kDefaultButton, {12, 106, 57, 27}, "OK"},
    {kCancelButton, ControlKind::kButton, {80, 106, 73, 27}, "Annuler"},
    {kSpinEdit, ControlKind::kEdit, {59, 37, 52, 22}, ""},
    {kFontButton, ControlKind::kButton, {160, 106, 75, 27}, "police"},
    {kIntervalLabel, ControlKind::kLabel, {58, 18, 125, 13}, "Une phrase toutes les"},
    {kOpenBracketLabel, ControlKind::kLabel, {48, 41, 5, 13}, "("},
    {kSecondsLabel, ControlKind::kLabel, {113, 41, 69, 13}, " ) Secondes"},
    {kCreditLabel, ControlKind::kCredit, {129, 90, 90, 11}, "Jacassine 1.0"},
    {kBevel, ControlKind::kBevel, {11, 8, 222, 81}, ""},
};

}  // namespace jacassine::platform::win32
