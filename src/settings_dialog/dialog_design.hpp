// The configuration dialog as designed, the one table both front ends lay out: its caption, client
// size and controls, with their bounds in pixels at 96 dpi, scaled as a whole for the screen.
// Texts are Windows-1252, as everywhere in the core.
#pragma once

#include <string_view>

#include "jacassine_version.h"
#include "platform/geometry.hpp"

namespace jacassine::settings_dialog {

inline constexpr std::string_view kDialogCaption = "Jacassine - configuration";
inline constexpr platform::Size kDialogClientSize{240, 145};

// The credit line: the program and its version (jacassine_version.h, configured by the build).
inline constexpr std::string_view kDialogCredit = "Jacassine " JACASSINE_VERSION;

enum class Control {
  kOk,
  kCancel,
  kIntervalField,
  kFont,
  kIntervalLabel,
  kOpenBracket,
  kSecondsLabel,
  kCredit,
  kBevel,
};

enum class ControlKind {
  kDefaultButton,  // pressed by Enter; the focus at the start
  kButton,
  kNumberField,  // with up and down buttons inside its bounds, on its right
  kLabel,
  kCredit,  // a label in a small regular font
  kBevel,   // a sunken frame around a group
};

struct ControlRow {
  Control control;
  ControlKind kind;
  platform::Rect bounds;
  std::string_view caption;
};

// The tab stops first, in tab order (OK, Annuler, the field, police), then the rest.
inline constexpr ControlRow kDialogLayout[] = {
    {Control::kOk, ControlKind::kDefaultButton, {12, 106, 57, 27}, "OK"},
    {Control::kCancel, ControlKind::kButton, {80, 106, 73, 27}, "Annuler"},
    {Control::kIntervalField, ControlKind::kNumberField, {59, 37, 52, 22}, ""},
    {Control::kFont, ControlKind::kButton, {160, 106, 75, 27}, "police"},
    {Control::kIntervalLabel, ControlKind::kLabel, {58, 18, 125, 13}, "Une phrase toutes les"},
    {Control::kOpenBracket, ControlKind::kLabel, {48, 41, 5, 13}, "("},
    {Control::kSecondsLabel, ControlKind::kLabel, {113, 41, 69, 13}, " ) Secondes"},
    {Control::kCredit, ControlKind::kCredit, {129, 90, 90, 11}, kDialogCredit},
    {Control::kBevel, ControlKind::kBevel, {11, 8, 222, 81}, ""},
};

constexpr bool IsTabStop(ControlKind kind) {
  return kind == ControlKind::kDefaultButton || kind == ControlKind::kButton ||
         kind == ControlKind::kNumberField;
}

// The idle-start row, laid out only by a front end that offers it (Linux, where no system starts
// the saver on idle; see platform::DialogWindow::OffersIdleStart): a group of its own below the
// controls above, the dialog that much higher, read on two lines as the interval is:
// "[x] Démarrer après [ n ]" / "minutes d'inactivité". Its tab stops follow the others, in order.
enum class IdleStartControl { kCheckBox, kMinutesField, kMinutesLabel, kBevel };

struct IdleStartRow {
  IdleStartControl control;
  platform::Rect bounds;
  std::string_view caption;
};

inline constexpr platform::Size kDialogWithIdleStartClientSize{240, 205};

inline constexpr IdleStartRow kIdleStartLayout[] = {
    {IdleStartControl::kCheckBox, {22, 150, 104, 20}, "D\xE9marrer apr\xE8s"},
    {IdleStartControl::kMinutesField, {128, 149, 56, 22}, ""},
    {IdleStartControl::kMinutesLabel, {42, 175, 150, 13}, "minutes d'inactivit\xE9"},
    {IdleStartControl::kBevel, {11, 143, 222, 52}, ""},
};

}  // namespace jacassine::settings_dialog
