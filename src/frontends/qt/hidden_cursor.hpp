// The cursor the saver shows while it hides the mouse cursor.
#pragma once

#include <QCursor>

namespace jacassine::platform::qt {

// Qt's blank cursor; on Wayland a fully transparent one instead, since Qt's Wayland platform
// leaves the compositor's own arrow in place over a window whose cursor is blank when the pointer
// enters it, while a transparent image replaces it on every window at every enter.
QCursor HiddenCursor();

}  // namespace jacassine::platform::qt
