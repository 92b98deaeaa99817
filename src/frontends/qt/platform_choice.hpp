// Which of Qt's platforms the program runs on: chosen before the QApplication exists.
#pragma once

#include <optional>

namespace jacassine::platform::qt {

// Sets QT_QPA_PLATFORM for the start to come. A hosted start draws into an X window, so it always
// runs on X11 (xcb); with no X display it cannot, and the answer is the exit status after a
// message on the standard error stream. The saver and the dialog run on Wayland in a Wayland
// session (X11 through XWayland when Qt's Wayland platform is not installed), else on Qt's
// default; a QT_QPA_PLATFORM of the user's wins there. With neither display nor a platform of the
// user's, they cannot start either: the same message and status.
std::optional<int> ChooseQtPlatform(bool hosted);

// Held while the QApplication is made. When none of Qt's platforms can start (a display that does
// not answer), Qt would abort with lines of its own: the program says so in one line and ends with
// status 1 instead. Qt's other messages of that time are held and given out when it ends.
class PlatformStartGuard {
 public:
  PlatformStartGuard();
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

// Whether the program runs on Qt's Wayland platform (once the QApplication exists).
bool OnWayland();

}  // namespace jacassine::platform::qt
