// The configuration dialog's behaviour: loading the settings as it is created, the interval field,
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
  // Creates the dialog's behaviour, without a window, and runs OnCreated, which loads `settings`
  // as the program runs them. `settings` must outlive the dialog.
  SettingsDialog(app::Application& application, settings::Settings& settings);
  ~SettingsDialog() override;
  SettingsDialog(const SettingsDialog&) = delete;
  SettingsDialog& operator=(const SettingsDialog&) = delete;

  // DialogEvents: each runs its handler under the application's guard.
  void IntervalEdited(std::string_view text) override;
  void ConfirmPressed() override;
  void CancelPressed() override;
  void FontPressed() override;

  // Creates the dialog's window, hidden, its field showing the value and range the behaviour
  // holds; the first window created is the main one, which the loop shows. Once only. Throws
  // platform::WindowError when the system cannot create it.
  void OpenWindow();
  bool HasWindow() const noexcept { return dialog_ != nullptr; }

  // The number field's value as the dialog last set or read it.
  int NumberFieldValue() const noexcept { return field_value_; }

 private:
  void OnCreated();
  void OnIntervalChanged(std::string_view text);
  void Confirm();
  void Cancel();
  void ChooseFont();

  app::Application& application_;
  settings::Settings& settings_;
  std::unique_ptr<platform::DialogWindow> dialog_;
  int field_value_ = 0;  // the field starts out holding 0
};

}  // namespace jacassine::settings_dialog
