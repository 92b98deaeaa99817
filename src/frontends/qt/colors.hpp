// Win32 colour values at the Qt edge: to and from QColor, and the system colours from the desktop
// palette.
#pragma once

#include <QColor>
#include <cstdint>

namespace jacassine::platform::qt {

// A Win32 colour value, 0x00BBGGRR; the high byte is not a colour and is left out.
QColor ToQColor(std::int32_t colorref);
std::int32_t ToColorRef(const QColor& color);

// The desktop palette's colour for a Win32 system colour number (COLOR_*); black for the others.
std::int32_t SystemColor(int index);

}  // namespace jacassine::platform::qt
