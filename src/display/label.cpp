/*
 * Prepares a label for drawing: settings are applied to a copy of its font, its colour is
 * resolved, and its caption is measured to give its size. Nothing is stored here, so callers must
 * keep the returned values.
 */
#include "display/label.hpp"

namespace jacassine::display {

platform::Font ApplyFontSettings(platform::Font font, std::int32_t color, std::int32_t size,
                                 std::string_view face, int dpi) {
  font.color = color;
  font.size = size;
  font.dpi = dpi;
  if (!face.empty()) font.face = std::string(face.substr(0, kMaxFaceName));
  return font;
}

platform::Font ApplyFontSettings(platform::Font font, const settings::Settings& settings, int dpi) {
  return ApplyFontSettings(std::move(font), settings.FontColor, settings.FontSize,
                           settings.FontName, dpi);
}

std::int32_t DrawnColor(std::int32_t color, platform::Platform& platform) {
  // For example, 0x80000008 is negative as a signed value, and its low byte asks for system colour
  // 8.
  return color < 0 ? platform.SystemColor(color & 0xFF) : color;
}

std::string TextToMeasure(std::string_view caption) {
  std::string text(caption);
  if (text.empty() || text == "&") text += ' ';
  return text;
}

platform::Rect SizeLabel(platform::LabelSurface& surface, std::string_view caption,
                         const platform::Font& font, platform::Rect bounds) {
  // The current width is the wrapping limit and is replaced just below, so passing the result back
  // in wraps the next caption within the new width.
  const platform::Size size = surface.MeasureLabel(TextToMeasure(caption), font, bounds.width);
  bounds.width = size.width;
  bounds.height = size.height;
  return bounds;
}

}  // namespace jacassine::display
