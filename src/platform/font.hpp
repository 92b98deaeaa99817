// A font as the settings, the font chooser and the sentence label speak of it: colour, size in
// points and face, and the screen it is drawn on.
#pragma once

#include <cstdint>
#include <string>

#include "base/mul_div.hpp"

namespace jacassine::platform {

struct Font {
  std::int32_t color = 0;  // 0x00BBGGRR; negative: a system colour, its index in the low byte
  std::int32_t size = 0;   // points
  std::string face;        // Windows-1252
  int dpi = 96;          // dots per inch of the screen the label is drawn on; the chooser keeps it
  int pixel_height = 0;  // when not 0, the height drawn, in place of `size` at `dpi` (a label
                         // scaled down into a host's window)
  friend bool operator==(const Font&, const Font&) = default;
};

// The pixel height of a font of `size` points on a screen of `dpi`, as Win32's lfHeight: negative,
// the characters' height (a negative size gives a positive height, the cell's height).
constexpr int FontHeight(std::int32_t size, int dpi) noexcept {
  // Negated as unsigned so that the lowest height wraps instead of overflowing.
  return static_cast<int>(0u - static_cast<std::uint32_t>(base::MulDiv(size, dpi, 72)));
}

// The height `font` is drawn at.
constexpr int PixelHeight(const Font& font) noexcept {
  return font.pixel_height != 0 ? font.pixel_height : FontHeight(font.size, font.dpi);
}

}  // namespace jacassine::platform
