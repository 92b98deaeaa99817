#include "saver/label.hpp"

#include <cstdlib>
#include <limits>

namespace jacassine::saver {

std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) noexcept {
  if (denominator == 0) return -1;
  std::int64_t product = std::int64_t{number} * numerator;
  // Round half away from zero: add half the divisor in the direction of the result's sign.
  std::int64_t half = std::llabs(denominator) / 2;
  bool negative = (product < 0) != (denominator < 0);
  std::int64_t result = (std::llabs(product) + half) / std::llabs(denominator);
  if (negative) result = -result;
  if (result > std::numeric_limits<std::int32_t>::max() ||
      result < std::numeric_limits<std::int32_t>::min()) {
    return -1;
  }
  return static_cast<std::int32_t>(result);
}

int FontHeight(std::int32_t size, int dpi) noexcept {
  // Negated as unsigned so that the lowest height wraps instead of overflowing.
  return static_cast<int>(0u - static_cast<std::uint32_t>(MulDiv(size, dpi, 72)));
}

platform::LabelFont ApplyFontSettings(platform::LabelFont font, std::int32_t color,
                                      std::int32_t size, std::string_view face, int dpi) {
  font.color = color;
  font.height = FontHeight(size, dpi);
  if (!face.empty()) font.face = std::string(face.substr(0, kMaxFaceName));
  return font;
}

std::string TextToMeasure(std::string_view caption) {
  std::string text(caption);
  if (text.empty() || text == "&") text += ' ';
  return text;
}

namespace {

template <class Window>
platform::Rect SizeLabelIn(Window& window, std::string_view caption,
                           const platform::LabelFont& font, platform::Rect bounds) {
  platform::Size size = window.MeasureLabel(TextToMeasure(caption), font, bounds.width);
  bounds.width = size.width;
  bounds.height = size.height;
  return bounds;
}

}  // namespace

platform::Rect SizeLabel(platform::SaverWindow& window, std::string_view caption,
                         const platform::LabelFont& font, platform::Rect bounds) {
  return SizeLabelIn(window, caption, font, bounds);
}

platform::Rect SizeLabel(platform::HostedWindow& window, std::string_view caption,
                         const platform::LabelFont& font, platform::Rect bounds) {
  return SizeLabelIn(window, caption, font, bounds);
}

}  // namespace jacassine::saver
