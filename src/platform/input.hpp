// Input as the core's rules read it, whatever windowing system delivered it: each front end
// translates its own events into these, and hands them over as it takes them from its queue.
#pragma once

#include "platform/geometry.hpp"

namespace jacassine::platform {

enum class InputKind {
  kMove,       // the mouse moved; `position` is where it is now, in screen coordinates
  kKey,        // a key went down or up
  kSystemKey,  // a system key (see KeyKind) went down or up
  kButton,     // a mouse button went down or up
  kWheel,      // the vertical wheel turned
};

struct InputEvent {
  InputKind kind = InputKind::kMove;
  bool down = false;  // a key or a button: it went down (else up)
  Point position;     // a move: screen coordinates, monitors left of or above the primary negative
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Which kind of key a key is: a system key when it is F10, or Alt itself, or any key with Alt
// held and Ctrl not (Ctrl+Alt, as AltGr, makes an ordinary key); an ordinary key otherwise.
constexpr InputKind KeyKind(bool f10, bool alt, bool ctrl) noexcept {
  return f10 || (alt && !ctrl) ? InputKind::kSystemKey : InputKind::kKey;
}

// Where the message loop hands every input it takes from the queue, before it is dispatched.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void HandleInput(const InputEvent& input) = 0;
};

}  // namespace jacassine::platform
