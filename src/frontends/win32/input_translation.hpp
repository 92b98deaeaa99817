// Win32's queued messages in the core's input vocabulary.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include <optional>

#include "app/window_names.hpp"
#include "frontends/win32/messages.hpp"
#include "platform/input.hpp"

namespace jacassine::platform::win32 {

using app::SaverClassName;

// The input `msg` carries, or nothing for a message that is none (paint, activation, posted
// messages of the windows' own, ...). A mouse move's position, in the client coordinates of the
// window it is for, is turned into screen coordinates when that window is one of this thread's
// (the saver window or a cover); for any other it stays as it is.
std::optional<InputEvent> ToInputEvent(const MSG& msg);

}  // namespace jacassine::platform::win32
