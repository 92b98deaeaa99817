// The window class of the saver window, by which a second start finds the running saver.
#pragma once

#include <string>

namespace jacassine::platform::win32 {

// "ma jacassine" (kSaverClassName) unless a test process has chosen a name of its own.
const char* SaverClassName() noexcept;

// Gives this process's saver windows, and its look-up of a running saver, the class `name`; to be
// called before any window is made. Test processes running side by side under one wineserver each
// take a name of their own, so that none finds another's saver window.
void SetSaverClassName(std::string name);

}  // namespace jacassine::platform::win32
