// Label1's rules that do not depend on the window: its design look, its size rule and the
// conversion of the settings' font into the label's font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/geometry.hpp"
#include "platform/hosted_window.hpp"
#include "platform/saver_window.hpp"

namespace jacassine::saver {

// Label1 as designed: shown until the first tick.
inline constexpr platform::Rect kLabelDesignBounds{64, 8, 139, 64};
inline constexpr std::string_view kLabelDesignCaption = "Jacassine : des phrases au hasard";
inline const platform::LabelFont kLabelDesignFont{255, -27, "Arial"};  // red, 20 pt at 96 dpi

// Longest face name a font takes; longer names are cut.
inline constexpr std::size_t kMaxFaceName = 31;

// Win32's MulDiv: number × numerator / denominator, rounded half away from zero, computed without
// overflow; -1 when the denominator is 0 or the result does not fit in 32 bits.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) noexcept;

// The pixel height of a font of `size` points on a screen of `dpi`: negative, the characters'
// height (a negative size gives a positive height, the cell's height).
int FontHeight(std::int32_t size, int dpi) noexcept;

// The label's font with the settings' colour, size and face applied over `font`. An empty face
// keeps the face `font` had; a longer one is cut to kMaxFaceName bytes.
platform::LabelFont ApplyFontSettings(platform::LabelFont font, std::int32_t color,
                                      std::int32_t size, std::string_view face, int dpi);

// The text the label control measures for `caption`: an empty caption, or a lone "&", would
// measure as nothing, so the control measures it followed by a space.
std::string TextToMeasure(std::string_view caption);

// The label's size rule: `caption` wrapped within the label's current width; the label then takes
// the widest line's width and all lines' height. Left and top stay.
platform::Rect SizeLabel(platform::SaverWindow& window, std::string_view caption,
                         const platform::LabelFont& font, platform::Rect bounds);
// The same rule in a host's window.
platform::Rect SizeLabel(platform::HostedWindow& window, std::string_view caption,
                         const platform::LabelFont& font, platform::Rect bounds);

}  // namespace jacassine::saver
