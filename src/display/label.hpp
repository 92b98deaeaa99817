// The sentence label's rules that do not depend on the window: its design look, its size rule,
// the settings' font applied to it, and the colour it is drawn in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "platform/label_surface.hpp"
#include "platform/platform.hpp"
#include "settings/settings.hpp"

namespace jacassine::display {

// The sentence label as it is now: its caption (Windows-1252), font and bounds.
struct Label {
  std::string Caption;
  platform::Font Font;
  platform::Rect Bounds;
};

// The label as designed, shown until the first tick: its font is the settings' default one, at
// 96 dpi (27 pixels high).
inline constexpr platform::Rect kLabelDesignBounds{64, 8, 139, 64};
inline constexpr std::string_view kLabelDesignCaption = "Jacassine : des phrases au hasard";
inline const platform::Font kLabelDesignFont{settings::kDefaultFontColor,
                                             settings::kDefaultFontSize,
                                             std::string(settings::kDefaultFontName), 96};

// Longest face name a font takes; longer names are cut.
inline constexpr std::size_t kMaxFaceName = 31;

// The label's font with the settings' colour, size and face applied over `font`, for a screen of
// `dpi`. An empty face keeps the face `font` had; a longer one is cut to kMaxFaceName bytes.
platform::Font ApplyFontSettings(platform::Font font, std::int32_t color, std::int32_t size,
                                 std::string_view face, int dpi);
// The same with the font settings of `settings`.
platform::Font ApplyFontSettings(platform::Font font, const settings::Settings& settings, int dpi);

// The colour a label of `color` is drawn in: a negative colour names a system colour by its index
// in the low byte (as settings written on Windows may hold it), any other is 0x00BBGGRR already.
std::int32_t DrawnColor(std::int32_t color, platform::Platform& platform);

// The text the label control measures for `caption`: an empty caption, or a lone "&", would
// measure as nothing, so the control measures it followed by a space.
std::string TextToMeasure(std::string_view caption);

// The label's size rule: `caption` wrapped within the label's current width on `surface`; the
// label then takes the widest line's width and all lines' height. Left and top stay.
platform::Rect SizeLabel(platform::LabelSurface& surface, std::string_view caption,
                         const platform::Font& font, platform::Rect bounds);

}  // namespace jacassine::display
