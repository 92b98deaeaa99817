// The window procedure of a window owned by an object: each message goes to the owner's Handle
// once the owner is stored in GWLP_USERDATA, and to DefWindowProcA before and after.
#pragma once

#include "frontends/win32/windows_api.hpp"

namespace jacassine::platform::win32 {

template <class Owner>
LRESULT CALLBACK ForwardToOwner(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (owner == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  return owner->Handle(message, wparam, lparam);
}

}  // namespace jacassine::platform::win32
