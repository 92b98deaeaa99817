// The pointer's enter into one of the program's windows, handed to the saver's filter as a move.
#pragma once

#include <QObject>

#include "platform/input.hpp"

namespace jacassine::platform::qt {

// An application-wide event filter for Qt's Wayland platform, where a client learns where the
// pointer is only when it enters or moves over one of its windows: the enter (a pointer over a
// window as it is shown, or coming over from another output) is a move to where it entered, as
// Win32 sends a move to a window the pointer comes over. Receiver: the top-level QWindow only,
// as for the other input. It stops no event.
class PointerEnterFeeder : public QObject {
 public:
  explicit PointerEnterFeeder(InputSink& sink) : sink_(sink) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  InputSink& sink_;
};

}  // namespace jacassine::platform::qt
