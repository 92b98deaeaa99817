/*
 * Maps a window's enter event to global coordinates and passes it to the sink before Qt delivers
 * it.
 */
#include "frontends/qt/pointer_enter_feeder.hpp"

#include <QEnterEvent>
#include <QWindow>

namespace jacassine::platform::qt {

bool PointerEnterFeeder::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::Enter && receiver->isWindowType()) {
    const auto& window = static_cast<const QWindow&>(*receiver);
    // position() is relative to the window: (5, 7) in a window at (100, 0) becomes (105, 7).
    const QPoint at =
        window.mapToGlobal(static_cast<const QEnterEvent&>(*event).position().toPoint());
    sink_.HandleInput({InputKind::kMove, false, Point{at.x(), at.y()}});
  }
  return false;
}

}  // namespace jacassine::platform::qt
