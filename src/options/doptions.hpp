// The configuration dialog's behaviour (DOptions): loading the settings as it is created, the
// interval field, the font chooser, and OK / Annuler.
#pragma once

#include <memory>
#include <string_view>

#include "app/application.hpp"
#include "options/settings.hpp"
#include "platform/options_dialog.hpp"

namespace jacassine::options {

// The interval field's range, in seconds: 65 × 1000 ms is the most the 16-bit interval holds.
inline constexpr int kSpinMinimum = 0;
inline constexpr int kSpinMaximum = 65;

// The field's value for its text: a whole number as ParseInteger reads it, anything else the
// minimum; then kept within the field's range.
int SpinValueOf(std::string_view text) noexcept;

// Whether the field takes a typed character: digits, "+", "-", the decimal separator and control
// characters, but not Enter. The front end refuses the others with a beep.
bool SpinAcceptsChar(unsigned char character, char decimal_separator) noexcept;

class TDOptions final : public platform::OptionsEvents {
 public:
  // Creates the dialog (hidden) and runs FormCreate, which loads `settings` from the settings
  // file and rounds the interval to whole seconds. `settings` must outlive the dialog.
  TDOptions(app::Application& application, Settings& settings);
  ~TDOptions() override;
  TDOptions(const TDOptions&) = delete;
  TDOptions& operator=(const TDOptions&) = delete;

  // OptionsEvents: each runs its handler under the application's guard.
  void DoSpinChange(std::string_view text) override;
  void DoOk() override;
  void DoCancel() override;
  void DoFont() override;

  void FormCreate();
  void SpinEdit1Change(std::string_view text);
  void OKBtnClick();
  void CancelBtnClick();
  void BitBtn1Click();

  // The number field's value as the dialog last set or read it.
  int SpinValue() const noexcept { return spin_value_; }

 private:
  void SetSpinValue(int value);

  app::Application& application_;
  Settings& settings_;
  std::unique_ptr<platform::OptionsDialog> dialog_;
  int spin_value_ = 0;  // the field starts out holding 0
};

}  // namespace jacassine::options
