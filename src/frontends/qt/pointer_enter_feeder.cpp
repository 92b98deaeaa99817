#include "frontends/qt/pointer_enter_feeder.hpp"

#include <QEnterEvent>
#include <QWindow>

namespace jacassine::platform::qt {

bool PointerEnterFeeder::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::Enter && receiver->isWindowType()) {
    const QPoint at = static_cast<const QEnterEvent&>(*event).position().toPoint();
    sink_.HandleMessage({wm::kMouseMove, 0, MouseLParam(at.x(), at.y()),
                         reinterpret_cast<std::uintptr_t>(static_cast<const QWindow*>(receiver))});
  }
  return false;
}

}  // namespace jacassine::platform::qt
