#include "options/doptions.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace jacassine::options {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A whole number as the field reads its text: leading spaces, one sign, decimal digits or
// hexadecimal ones after "$" or "0x"; nothing may follow. Empty when the text is anything else or
// leaves 32 bits.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * base + digit;
    if (value > 0xFFFFFFFFll) return std::nullopt;
  }
  if (base == 10) {
    if (value > (negative ? 0x80000000ll : 0x7FFFFFFFll)) return std::nullopt;
  } else if (value > 0x7FFFFFFFll) {
    value -= 0x100000000ll;  // eight hexadecimal digits may set the sign bit
  }
  return negative ? -value : value;
}

}  // namespace

int SpinValueOf(std::string_view text) noexcept {
  std::int64_t value = WholeNumber(text).value_or(kSpinMinimum);
  return static_cast<int>(std::clamp<std::int64_t>(value, kSpinMinimum, kSpinMaximum));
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
