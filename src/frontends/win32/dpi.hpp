// Dots per inch of the screen a window is on, and scaling of 96-dpi design pixels to it.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include "base/mul_div.hpp"

namespace jacassine::platform::win32 {

// GetDpiForWindow where the system has it (Windows 10 1607 and later), else the screen's
// LOGPIXELSY.
int WindowDpi(HWND window);

// A design length at 96 dpi, in pixels at `dpi`.
inline int Scale(int design_pixels, int dpi) { return base::MulDiv(design_pixels, dpi, 96); }

}  // namespace jacassine::platform::win32
