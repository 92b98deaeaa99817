// The names the program's windows carry, the same in every front end, which asks for them here.
#pragma once

namespace jacassine::app {

// The title of the saver window, the covers and our window in a host, as window lists show it.
inline constexpr const char* kWindowTitle = "Jacassine";

// The name under which the running saver can be found by a second start: its window class on
// Windows, its socket's name on Linux.
inline constexpr const char* kSaverClassName = "ma jacassine";

}  // namespace jacassine::app
