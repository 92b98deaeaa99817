#include "options/doptions.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "options/integer_text.hpp"

namespace jacassine::options {

bool SpinAcceptsChar(unsigned char character, char decimal_separator) noexcept {
  if (character == '\r') return false;
  if (character < 0x20) return true;
  if (character >= '0' && character <= '9') return true;
  if (character == '+' || character == '-') return true;
  return character == static_cast<unsigned char>(decimal_separator);
}

int SpinValueOf(std::string_view text) noexcept {
  // The field reads its text as the framework reads any number; what is not one is the minimum.
  std::int32_t value = ParseInteger(text).value_or(kSpinMinimum);
  return std::clamp<std::int32_t>(value, kSpinMinimum, kSpinMaximum);
}

TDOptions::TDOptions(app::Application& application, Settings& settings)
    : application_(application),
      settings_(settings),
      dialog_(application.Platform().CreateOptionsDialog(*this)) {
  application_.Guard([this] { FormCreate(); });
}

TDOptions::~TDOptions() = default;

void TDOptions::DoSpinChange(std::string_view text) {
  application_.Guard([&] { SpinEdit1Change(text); });
}

void TDOptions::DoOk() {
  application_.Guard([this] { OKBtnClick(); });
}

void TDOptions::DoCancel() {
  application_.Guard([this] { CancelBtnClick(); });
}

void TDOptions::DoFont() {
  application_.Guard([this] { BitBtn1Click(); });
}

void TDOptions::FormCreate() {
  settings_ = LoadSettings(SettingsFile(application_.ExeName()));
  dialog_->SetSpinRange(kSpinMinimum, kSpinMaximum);
  dialog_->SetSpinValue(spin_value_);
  // Setting the field runs its change handler when the text changes, which rounds an interval of
  // a second or more down to whole seconds; below a second the field stays at 0 and the interval
  // is kept.
  SetSpinValue(settings_.Interval / 1000);
}

void TDOptions::SpinEdit1Change(std::string_view text) {
  spin_value_ = SpinValueOf(text);
  settings_.Interval = static_cast<std::uint16_t>(spin_value_ * 1000);
}

void TDOptions::OKBtnClick() {
  SaveSettings(settings_, SettingsFile(application_.ExeName()));
  dialog_->Close();
}

void TDOptions::CancelBtnClick() { dialog_->Close(); }

void TDOptions::BitBtn1Click() {
  platform::FontChoice font{settings_.FontColor, settings_.FontSize, settings_.FontName};
  if (!dialog_->ChooseFont(font)) return;
  settings_.FontColor = font.color;
  settings_.FontSize = font.size;
  settings_.FontName = font.face;
}

void TDOptions::SetSpinValue(int value) {
  value = std::clamp(value, kSpinMinimum, kSpinMaximum);
  if (value == spin_value_) return;
  dialog_->SetSpinValue(value);
  SpinEdit1Change(std::to_string(value));
}

}  // namespace jacassine::options
