// Qt's input events in the core's input vocabulary.
#pragma once

#include <QObject>
#include <optional>

#include "platform/input.hpp"
#include "platform/platform.hpp"

class QEvent;

namespace jacassine::platform::qt {

// The input `event` delivered to `receiver` carries, or nothing for an event that is none
// (activation, focus, painting, ...). Only events delivered to a top-level window count: Qt hands
// the same input on to the widget under it, which would count it twice.
std::optional<InputEvent> TranslateInput(const QObject* receiver, const QEvent* event);

// The pointer's enter into a top-level window as a move to where it entered, or nothing when
// `enter_is_move` is false. Qt's Wayland platform learns where the pointer is only when it enters
// or moves over one of the program's windows: there the enter (a pointer over a window as it is
// shown, or coming over from another output) is that first position, as Win32 sends a move to a
// window the pointer comes over.
std::optional<InputEvent> TranslateEnter(const QObject* receiver, const QEvent* event,
                                         bool enter_is_move);

// The application-wide event filter that hands the translated input to the loop's sink, enters
// included where `enter_is_move`. It never stops an event: every event goes on to normal delivery.
class InputFeeder : public QObject {
 public:
  explicit InputFeeder(InputSink& sink, bool enter_is_move = false)
      : sink_(sink), enter_is_move_(enter_is_move) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  InputSink& sink_;
  bool enter_is_move_;
};

}  // namespace jacassine::platform::qt
