// The configuration dialog's behaviour over its own copy of the settings: the interval field,
// the font chooser, and OK / Annuler. Its window is made only when the dialog is to be shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/application.hpp"
#include "platform/dialog_window.hpp"
#include "settings/settings.hpp"

namespace jacassine::settings_dialog {

// The interval field's range, in seconds.
inline constexpr int kNumberFieldMinimum = settings::kMinimumIntervalSeconds;
inline constexpr int kNumberFieldMaximum = settings::kMaximumIntervalSeconds;

// The field's value for its text: a whole number as ParseInteger reads it, anything else the
// minimum; then kept within the field's range.
int NumberFieldValueOf(std::string_view text) noexcept;

// Whether the field takes a typed character: digits, "+", "-", the decimal separator and control
// characters, but not Enter. The front end refuses the others with a beep.
bool NumberFieldAcceptsChar(unsigned char character, char decimal_separator) noexcept;

class SettingsDialog final : public platform::DialogEvents {
 public:
  // Creates the dialog's behaviour, without a window, editing its own copy of `settings` (as the
  // program runs them: the interval in whole seconds or below a second).
  SettingsDialog(app::Application& application, settings::Settings settings);
  ~SettingsDialog() override;
  SettingsDialog(const SettingsDialog&) = delete;
  SettingsDialog& operator=(const SettingsDialog&) = delete;

  // DialogEvents: each runs its handler under the application's guard.
  void IntervalEdited(std::string_view text) override;
  void ConfirmPressed() override;
  void CancelPressed() override;
  void FontPressed() override;
  void IdleStartEdited(bool on, int minutes) override;

  // Creates the dialog's window, hidden, its field showing the value and range the behaviour
  // holds, and the idle-start row its state where the window offers one; the first window created
  // is the main one, which the loop shows. Once only. Throws platform::WindowError when the system
  // cannot create it.
  void OpenWindow();

  // The number field's value as the dialog last set or read it.
  int NumberFieldValue() const noexcept { return field_value_; }
  // The settings as edited so far; OK saves them.
  const settings::Settings& Edited() const noexcept { return settings_; }

 private:
  void OnIntervalChanged(std::string_view text);
  void Confirm();
  void Cancel();
  void ChooseFont();
  // Where the window offers the idle start, after the save: on, the autostart entry written and
  // the watcher started now (a second watcher ends at once by itself); off, the entry removed
  // (a running watcher ends by itself on reading the saved setting).
  void ApplyIdleStart();

  app::Application& application_;
  settings::Settings settings_;
  std::unique_ptr<platform::DialogWindow> dialog_;
  int field_value_;
  bool offers_idle_start_ = false;
};

}  // namespace jacassine::settings_dialog
