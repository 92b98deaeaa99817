/*
 * Applies settings to a label's font, resolves its colour, and sizes the label by the window's own
 * measurement of the caption.
 */
#include "saver/label.hpp"

namespace jacassine::saver {

platform::Font ApplyFontSettings(platform::Font font, std::int32_t color, std::int32_t size,
                                 std::string_view face, int dpi) {
  font.color = color;
  font.size = size;
  font.dpi = dpi;
  if (!face.empty()) font.face = std::string(face.substr(0, kMaxFaceName));
  return font;
}

std::int32_t DrawnColor(std::int32_t color, platform::Platform& platform) {
  // A negative colour carries a system colour's index in its low byte: 0x80000005 gives 5, the
  // window background.
  return color < 0 ? platform.SystemColor(color & 0xFF) : color;
}

std::string TextToMeasure(std::string_view caption) {
  std::string text(caption);
  // A lone "&" only marks a mnemonic; "&&" draws one "&" and needs no space.
  if (text.empty() || text == "&") text += ' ';
  return text;
}

namespace {

template <class Window>
platform::Rect SizeLabelIn(Window& window, std::string_view caption,
                           const platform::Font& font, platform::Rect bounds) {
  // The old width is the wrap limit, so it must be read before the measured width, possibly larger
  // for one long word, replaces it.
  platform::Size size = window.MeasureLabel(TextToMeasure(caption), font, bounds.width);
  bounds.width = size.width;
  bounds.height = size.height;
  return bounds;
}

}  // namespace

platform::Rect SizeLabel(platform::SaverWindow& window, std::string_view caption,
                         const platform::Font& font, platform::Rect bounds) {
  return SizeLabelIn(window, caption, font, bounds);
}

platform::Rect SizeLabel(platform::HostedWindow& window, std::string_view caption,
                         const platform::Font& font, platform::Rect bounds) {
  return SizeLabelIn(window, caption, font, bounds);
}

}  // namespace jacassine::saver
