/*
 * Turns the window's events into edits of one private copy of the settings, which reaches the disk
 * when OK is pressed. The interval and button events run under the application's Guard, so an
 * error ends in its box and the dialog stays open with the edits kept. OpenWindow also records
 * whether the window offers the idle start, and Confirm relies on that answer.
 */
#include "settings_dialog/settings_dialog.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/file_locations.hpp"
#include "settings/integer_text.hpp"
#include "settings_dialog/idle_start.hpp"

namespace jacassine::settings_dialog {

bool NumberFieldAcceptsChar(unsigned char character, char decimal_separator) noexcept {
  // Enter is itself a control character, so it has to be refused before the next test lets those
  // through.
  if (character == '\r') return false;
  if (character < 0x20) return true;
  if (character >= '0' && character <= '9') return true;
  if (character == '+' || character == '-') return true;
  // Compared unsigned, so that a separator above 0x7F still matches where char is signed.
  return character == static_cast<unsigned char>(decimal_separator);
}

int NumberFieldValueOf(std::string_view text) noexcept {
  // The field reads its text as the settings file's numbers are read; what is not one is the
  // minimum.
  std::int32_t value = settings::ParseInteger(text).value_or(kNumberFieldMinimum);
  return std::clamp<std::int32_t>(value, kNumberFieldMinimum, kNumberFieldMaximum);
}

// field_value_ reads the member settings_, not the moved-from parameter; this needs settings_
// declared before field_value_.
SettingsDialog::SettingsDialog(app::Application& application, settings::Settings settings)
    : application_(application),
      settings_(std::move(settings)),
      // The interval is in whole seconds already, or below a second (the field then shows 0).
      field_value_(settings_.Interval / 1000) {}

void SettingsDialog::OpenWindow() {
  if (dialog_) return;
  // Asking for a role uses it up: the first caller gets the main window's.
  dialog_ = application_.Platform().CreateDialogWindow(*this, application_.NextWindowRole());
  dialog_->SetNumberFieldRange(kNumberFieldMinimum, kNumberFieldMaximum);
  dialog_->SetNumberFieldValue(field_value_);
  offers_idle_start_ = dialog_->OffersIdleStart();
  if (offers_idle_start_) {
    dialog_->SetIdleStart(settings_.Idle.On, settings_.Idle.Minutes, settings::kMinimumIdleMinutes,
                          settings::kMaximumIdleMinutes);
  }
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::IntervalEdited(std::string_view text) {
  application_.Guard([&] { OnIntervalChanged(text); });
}

void SettingsDialog::ConfirmPressed() {
  application_.Guard([this] { Confirm(); });
}

void SettingsDialog::CancelPressed() {
  application_.Guard([this] { Cancel(); });
}

void SettingsDialog::FontPressed() {
  application_.Guard([this] { ChooseFont(); });
}

void SettingsDialog::IdleStartEdited(bool on, int minutes) {
  settings_.Idle.On = on;
  // The limits apply to the stored value; the window is not told of a corrected one.
  settings_.Idle.Minutes =
      std::clamp(minutes, settings::kMinimumIdleMinutes, settings::kMaximumIdleMinutes);
}

void SettingsDialog::OnIntervalChanged(std::string_view text) {
  field_value_ = NumberFieldValueOf(text);
  // Seconds to milliseconds: 12 in the field gives 12000. Sixteen bits end at 65535, so the
  // field's maximum must not pass 65.
  settings_.Interval = static_cast<std::uint16_t>(field_value_ * 1000);
}

// A throw at any step skips the rest, so the window closes after complete success. Settings
// already saved stay saved when the idle start then fails.
void SettingsDialog::Confirm() {
  settings::SaveSettings(
      settings_, app::SettingsFileForSaving(application_.ExecutablePath()),
      offers_idle_start_ ? settings::SavedKeys::kWithIdleStart : settings::SavedKeys::kFour);
  if (offers_idle_start_) ApplyIdleStart();
  if (dialog_) dialog_->Close();
}

void SettingsDialog::ApplyIdleStart() {
  if (!settings_.Idle.On) {
    RemoveAutostartEntry();
    return;
  }
  const std::string& program = application_.ExecutablePath();
  WriteAutostartEntry(program);
  // dialog_ is set here, since offers_idle_start_ turns true in OpenWindow alone, after the window
  // is made. The entry is already written, so a failed launch leaves it in place.
  if (!dialog_->StartIdleWatcher(program))
    throw std::runtime_error("Ne peut lancer " + program + " --idle");
}

void SettingsDialog::Cancel() {
  if (dialog_) dialog_->Close();
}

void SettingsDialog::ChooseFont() {
  platform::Font font{settings_.FontColor, settings_.FontSize, settings_.FontName};
  // The chooser works on a local font, so a cancelled choice leaves the settings as they were.
  if (!dialog_ || !dialog_->ChooseFont(font)) return;
  settings_.FontColor = font.color;
  settings_.FontSize = font.size;
  settings_.FontName = font.face;
}

}  // namespace jacassine::settings_dialog
