// The translation. Receiver: the top-level QWindow only.
//
// | Qt event                                        | input                                     |
// |-------------------------------------------------|-------------------------------------------|
// | MouseMove (any buttons, tracking on)            | kMove, at the receiving window's position |
// |                                                 |   mapped to the screen                    |
// | MouseButtonPress / DblClick: left, right, middle| kButton, down                             |
// | MouseButtonRelease: left, right, middle         | kButton, up                               |
// | other mouse buttons (back, forward, ...)        | none                                      |
// | Wheel (vertical)                                | kWheel                                    |
// | KeyPress / KeyRelease                           | the core's KeyKind for F10, Alt, Ctrl:    |
// |                                                 |   kSystemKey or kKey, down / up           |
// | Enter, on Wayland only (TranslateEnter)         | kMove, where the pointer entered          |
// | everything else: WindowActivate, FocusIn,       | none                                      |
// |   Enter/Leave, Expose, Show, Timer, ...         |                                           |
//
// A move is mapped through the window that received it (the saver window's or a cover's), so
// that positions compare across monitors. A double click arrives as a second button press. While
// an error box is open the core itself keeps input from the filter.
#include "frontends/qt/input_translation.hpp"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

namespace jacassine::platform::qt {
namespace {

bool IsCountedButton(Qt::MouseButton button) {
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

InputEvent KeyInput(const QKeyEvent& key, bool down) {
  const int code = key.key();
  const bool alt = code == Qt::Key_Alt || (key.modifiers() & Qt::AltModifier);
  const bool ctrl = code == Qt::Key_Control || (key.modifiers() & Qt::ControlModifier);
  return InputEvent{KeyKind(code == Qt::Key_F10, alt, ctrl), down, {}};
}

Point ScreenPoint(const QWindow& window, QPointF position) {
  const QPoint global = window.mapToGlobal(position.toPoint());
  return Point{global.x(), global.y()};
}

}  // namespace

std::optional<InputEvent> TranslateInput(const QObject* receiver, const QEvent* event) {
  if (receiver == nullptr || !receiver->isWindowType()) return std::nullopt;
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto& window = static_cast<const QWindow&>(*receiver);
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      return InputEvent{InputKind::kMove, false, ScreenPoint(window, mouse.position())};
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
      if (!IsCountedButton(static_cast<const QMouseEvent&>(*event).button())) return std::nullopt;
      return InputEvent{InputKind::kButton, event->type() != QEvent::MouseButtonRelease, {}};
    case QEvent::Wheel:
      // Horizontal only: no input of the core's.
      if (static_cast<const QWheelEvent&>(*event).angleDelta().y() == 0) return std::nullopt;
      return InputEvent{InputKind::kWheel, false, {}};
    case QEvent::KeyPress:
      return KeyInput(static_cast<const QKeyEvent&>(*event), true);
    case QEvent::KeyRelease:
      return KeyInput(static_cast<const QKeyEvent&>(*event), false);
    default:
      return std::nullopt;
  }
}

std::optional<InputEvent> TranslateEnter(const QObject* receiver, const QEvent* event,
                                         bool enter_is_move) {
  if (!enter_is_move || event->type() != QEvent::Enter || receiver == nullptr ||
      !receiver->isWindowType()) {
    return std::nullopt;
  }
  const auto& window = static_cast<const QWindow&>(*receiver);
  return InputEvent{InputKind::kMove, false,
                    ScreenPoint(window, static_cast<const QEnterEvent&>(*event).position())};
}

bool InputFeeder::eventFilter(QObject* receiver, QEvent* event) {
  if (const auto input = TranslateInput(receiver, event)) {
    sink_.HandleInput(*input);
  } else if (const auto enter = TranslateEnter(receiver, event, enter_is_move_)) {
    sink_.HandleInput(*enter);
  }
  return false;
}

}  // namespace jacassine::platform::qt
