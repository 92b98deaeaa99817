// Conversions at the Qt edge: the core's Windows-1252 bytes and Win32 values to Qt's types and
// back.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/font.hpp"

namespace jacassine::platform::qt {

QString FromCp1252(std::string_view text);
std::string ToCp1252(const QString& text);

// A Win32 colour value, 0x00BBGGRR; the high byte is not a colour and is left out.
QColor ToQColor(std::int32_t colorref);
std::int32_t ToColorRef(const QColor& color);

// The label's font as Qt draws it at its PixelHeight: a negative height is the characters' height
// in pixels (Qt's pixel size); a positive one is the character cell's height, leading included, so
// the pixel size is scaled down until the cell fits; 0 keeps the default size. Regular style
// always.
QFont ToQFont(const Font& font);

// The desktop palette's colour for a Win32 system colour number (COLOR_*); black for the others.
std::int32_t SystemColor(int index);

}  // namespace jacassine::platform::qt
