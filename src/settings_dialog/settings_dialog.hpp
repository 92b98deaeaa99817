// The configuration dialog's behaviour: loading the settings as it is created, the interval field,
// the font chooser, and OK / Annuler. Its window is made only when the dialog is to be shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/application.hpp"
#include "settings/settings.hpp"
#include "platform/dialog_window.hpp"

namespace jacassine::dialog {

// The interval field's range, in seconds: 65 × 1000 ms is the most the 16-bit interval holds.
inline constexpr int kSpinMinimum = 0;
inline constexpr int kSpinMaximum = 65;

// The field's value for its text: a whole number as ParseInteger reads it, anything else the
// minimum; then kept within the field's range.
int SpinValueOf(std::string_view text) noexcept;

// Whether the field takes a typed character: digits, "+", "-", the decimal separator and control
// characters, but not Enter. The front end refuses the others with a beep.
bool SpinAcceptsChar(unsigned char character, char decimal_separator) noexcept;

// The interval as creating the dialog leaves it: a second or more rounded down to whole seconds,
// less than a second kept (the field then shows 0 and runs no change).
std::uint16_t WholeSecondsInterval(std::uint16_t interval) noexcept;

class SettingsDialog final : public platform::DialogEvents {
 public:
  // Creates the dialog's behaviour, without a window, and runs OnCreated, which loads `settings`
  // from the settings file and rounds the interval to whole seconds. `settings` must outlive the
  // dialog. In saver mode that is all the dialog does.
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

  void OnCreated();
  void OnIntervalChanged(std::string_view text);
  void Confirm();
  void Cancel();
  void ChooseFont();

  // The number field's value as the dialog last set or read it.
  int SpinValue() const noexcept { return spin_value_; }

 private:
  void SetSpinValue(int value);

  app::Application& application_;
  settings::Settings& settings_;
  std::unique_ptr<platform::DialogWindow> dialog_;
  int spin_value_ = 0;  // the field starts out holding 0
};

}  // namespace jacassine::dialog
