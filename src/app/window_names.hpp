// The names the program's windows carry, the same in every front end, which asks for them here.
#pragma once

#include <string>

namespace jacassine::app {

// The title of the saver window, the covers and our window in a host, as window lists show it.
inline constexpr const char* kWindowTitle = "Jacassine";

// The name under which the running saver can be found by a second start: its window class on
// Windows, its socket's name on Linux.
inline constexpr const char* kSaverClassName = "ma jacassine";

// The saver's class name in force: kSaverClassName unless a test process chose its own.
const char* SaverClassName() noexcept;

// Gives this process's saver window, and its look-up of a running saver, the class `name`; to be
// called before any window is made. Test processes side by side (under one wineserver) each take
// a name of their own, so that none finds, recalls or counts another's saver window.
void SetSaverClassName(std::string name);

}  // namespace jacassine::app
