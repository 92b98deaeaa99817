/*
 * Builds GDI fonts and measures and draws text with them. LabelFontCache owns its one handle: what
 * Get returns lasts until a Get for a different font or the cache's end. Both text functions put
 * the DC's previous font back, so no DC still holds a font when the cache deletes it.
 */
#include "frontends/win32/label_text.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

namespace jacassine::platform::win32 {
namespace {

int TextLength(std::string_view text) {
  // DrawTextA takes an int length, and -1 would make it look for a terminating zero that a
  // string_view need not have.
  return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

}  // namespace

LabelFontCache::~LabelFontCache() {
  if (handle_ != nullptr) DeleteObject(handle_);
}

HFONT LabelFontCache::Get(const Font& font) {
  if (handle_ != nullptr && font == font_) return handle_;
  LOGFONTA logfont{};
  logfont.lfHeight = PixelHeight(font);
  logfont.lfWeight = FW_NORMAL;
  logfont.lfCharSet = DEFAULT_CHARSET;
  logfont.lfOutPrecision = OUT_DEFAULT_PRECIS;
  logfont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logfont.lfQuality = DEFAULT_QUALITY;
  logfont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // LOGFONT holds 31 characters and the terminating zero.
  const std::size_t face_length = std::min<std::size_t>(font.face.size(), LF_FACESIZE - 1);
  std::memcpy(logfont.lfFaceName, font.face.data(), face_length);
  HFONT handle = CreateFontIndirectA(&logfont);
  if (handle == nullptr) {
    // On failure font_ stays as it was, so the next call tries again. The stock font is not kept
    // in handle_, as it is not the cache's to delete.
    return handle_ != nullptr ? handle_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  if (handle_ != nullptr) DeleteObject(handle_);
  handle_ = handle;
  font_ = font;
  return handle_;
}

Size MeasureText(HDC dc, HFONT font, std::string_view caption, int width) {
  const HGDIOBJ previous = SelectObject(dc, font);
  RECT rect{0, 0, width, 0};
  // DT_CALCRECT draws nothing and resizes rect to the wrapped text; one word wider than `width`
  // widens it.
  DrawTextA(dc, caption.data(), TextLength(caption), &rect, kLabelFormat | DT_CALCRECT);
  SelectObject(dc, previous);
  return Size{rect.right - rect.left, rect.bottom - rect.top};
}

void DrawLabelText(HDC dc, HFONT font, std::int32_t color, std::string_view caption, Rect bounds) {
  const HGDIOBJ previous = SelectObject(dc, font);
  SetTextColor(dc, static_cast<COLORREF>(color));
  SetBkColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, OPAQUE);
  RECT rect{bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
  DrawTextA(dc, caption.data(), TextLength(caption), &rect, kLabelFormat);
  SelectObject(dc, previous);
}

}  // namespace jacassine::platform::win32
