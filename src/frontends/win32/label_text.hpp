// The label's text, measured and drawn with one set of DrawText flags, so the measured size is
// exactly the painted one: word wrap on, "&" marking a mnemonic.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include <string>
#include <string_view>

#include "platform/font.hpp"
#include "platform/geometry.hpp"

namespace jacassine::platform::win32 {

inline constexpr UINT kLabelFormat = DT_WORDBREAK;

// The GDI font of a Font at its PixelHeight, made again only when the font changes.
class LabelFontCache {
 public:
  LabelFontCache() = default;
  ~LabelFontCache();
  LabelFontCache(const LabelFontCache&) = delete;
  LabelFontCache& operator=(const LabelFontCache&) = delete;

  HFONT Get(const Font& font);

 private:
  Font font_;
  HFONT handle_ = nullptr;
};

Size MeasureText(HDC dc, HFONT font, std::string_view caption, int width);
void DrawLabelText(HDC dc, HFONT font, std::int32_t color, std::string_view caption, Rect bounds);

}  // namespace jacassine::platform::win32
