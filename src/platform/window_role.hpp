// What a window is to the message loop.
#pragma once

namespace jacassine::platform {

// The loop shows the main window and runs until the main window closes; the core decides which
// window that is.
enum class WindowRole { kMain, kOther };

}  // namespace jacassine::platform
