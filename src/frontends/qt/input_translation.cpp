// The translation, as the saver's filter sees it. Receiver: the top-level QWindow only. The filter
// reads the message number, and the position of a mouse move; the other parameters stay 0.
//
// | Qt event                                   | message                                  | lParam                  |
// |--------------------------------------------|------------------------------------------|-------------------------|
// | MouseMove (any buttons, tracking on)       | kMouseMove    0x0200                     | MouseLParam(window x,y) |
// | MouseButtonPress / DblClick: left          | kLButtonDown  0x0201                     | 0                       |
// |                              right         | kRButtonDown  0x0204                     |                         |
// |                              middle        | kMButtonDown  0x0207                     |                         |
// | MouseButtonRelease: left / right / middle  | kLButtonUp 0x0202 / kRButtonUp 0x0205 / kMButtonUp 0x0208          |
// | other mouse buttons (back, forward, ...)   | none                                     |                         |
// | Wheel (vertical)                           | kMouseWheel   0x020A                     | 0                       |
// | KeyPress: F10; Alt itself; any key with    | kSysKeyDown   0x0104                     | 0                       |
// |   Alt held (Ctrl not held)                 |                                          |                         |
// | KeyPress: any other key (AltGr, Ctrl+Alt+x)| kKeyDown      0x0100                     | 0                       |
// | KeyRelease, same split                     | kSysKeyUp 0x0105 / kKeyUp 0x0101         | 0                       |
// | everything else: WindowActivate, FocusIn,  | none: on Windows activation is sent to the window, never queued,   |
// |   Enter/Leave, Expose, Show, Timer, ...    | so the loop's filter does not see it                               |
//
// Every message carries the receiving QWindow as its window (Win32's hwnd), so that the filter
// can turn a mouse position into screen coordinates whichever of the saver's windows it came to.
//
// Win32 queues a key as a system key when Alt is down without Ctrl, or for F10; Ctrl+Alt (AltGr)
// keys arrive as ordinary keys. A double click arrives as a second button press, as Win32 sends
// it to a window class without double-click messages. While an error box is open the core itself
// keeps input from the filter, as Win32's modal loop does.
#include "frontends/qt/input_translation.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

namespace jacassine::platform::qt {
namespace {

std::optional<std::uint32_t> ButtonMessage(Qt::MouseButton button, bool down) {
  switch (button) {
    case Qt::LeftButton: return down ? wm::kLButtonDown : wm::kLButtonUp;
    case Qt::RightButton: return down ? wm::kRButtonDown : wm::kRButtonUp;
    case Qt::MiddleButton: return down ? wm::kMButtonDown : wm::kMButtonUp;
    default: return std::nullopt;
  }
}

std::uint32_t KeyMessage(const QKeyEvent& key, bool down) {
  const int code = key.key();
  const bool alt = code == Qt::Key_Alt || (key.modifiers() & Qt::AltModifier);
  const bool ctrl = code == Qt::Key_Control || (key.modifiers() & Qt::ControlModifier);
  const bool system = code == Qt::Key_F10 || (alt && !ctrl);
  return down ? (system ? wm::kSysKeyDown : wm::kKeyDown) : (system ? wm::kSysKeyUp : wm::kKeyUp);
}

std::int64_t PackPoint(QPointF point) {
  const QPoint p = point.toPoint();
  return MouseLParam(p.x(), p.y());
}

}  // namespace

std::optional<Message> TranslateInput(const QObject* receiver, const QEvent* event) {
  if (receiver == nullptr || !receiver->isWindowType()) return std::nullopt;
  switch (event->type()) {
    case QEvent::MouseMove:
      return Message{wm::kMouseMove, 0, PackPoint(static_cast<const QMouseEvent&>(*event).position())};
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      const auto message = ButtonMessage(mouse.button(), event->type() != QEvent::MouseButtonRelease);
      if (!message) return std::nullopt;
      return Message{*message, 0, 0};
    }
    case QEvent::Wheel:
      // Horizontal only: WM_MOUSEHWHEEL, not in the vocabulary.
      if (static_cast<const QWheelEvent&>(*event).angleDelta().y() == 0) return std::nullopt;
      return Message{wm::kMouseWheel, 0, 0};
    case QEvent::KeyPress:
      return Message{KeyMessage(static_cast<const QKeyEvent&>(*event), true), 0, 0};
    case QEvent::KeyRelease:
      return Message{KeyMessage(static_cast<const QKeyEvent&>(*event), false), 0, 0};
    default:
      return std::nullopt;
  }
}

bool InputFeeder::eventFilter(QObject* receiver, QEvent* event) {
  if (auto message = TranslateInput(receiver, event)) {
    // The receiver is a top-level QWindow: the saver window's or a cover's.
    message->window = reinterpret_cast<std::uintptr_t>(static_cast<const QWindow*>(receiver));
    sink_.HandleMessage(*message);
  }
  return false;
}

}  // namespace jacassine::platform::qt
