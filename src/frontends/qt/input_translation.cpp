// The translation, as the saver's filter sees it. Receiver: the top-level QWindow only.
//
// | Qt event                                   | message              | wParam          | lParam                 |
// |--------------------------------------------|----------------------|-----------------|------------------------|
// | MouseMove (any buttons, tracking on)       | kMouseMove    0x0200 | MK_* flags      | MouseLParam(window x,y)|
// | MouseButtonPress / DblClick: left          | kLButtonDown  0x0201 | MK_* flags      | MouseLParam(window x,y)|
// |                              right         | kRButtonDown  0x0204 |                 |                        |
// |                              middle        | kMButtonDown  0x0207 |                 |                        |
// | MouseButtonRelease: left / right / middle  | kLButtonUp 0x0202 / kRButtonUp 0x0205 / kMButtonUp 0x0208      |
// | other mouse buttons (back, forward, ...)   | none                 |                 |                        |
// | Wheel (vertical)                           | kMouseWheel   0x020A | delta<<16 | MK_*| MouseLParam(screen x,y)|
// | KeyPress: F10; Alt itself; any key with    | kSysKeyDown   0x0104 | virtual key     | 1, bit 29 when Alt is  |
// |   Alt held (Ctrl not held)                 |                      | (0 if unmapped) | down, bit 30 on repeat |
// | KeyPress: any other key (AltGr, Ctrl+Alt+x)| kKeyDown      0x0100 | virtual key     | 1, bit 30 on repeat    |
// | KeyRelease, same split                     | kSysKeyUp 0x0105 / kKeyUp 0x0101    | same, bits 30 and 31 set |
// | everything else: WindowActivate, FocusIn,  | none: on Windows activation is sent to the window, never      |
// |   Enter/Leave, Expose, Show, Timer, ...    | queued, so the loop's filter does not see it                   |
// | any of the above while a modal box or      | none: a system modal loop does not pass through the            |
// |   dialog runs (error box, font chooser)    | application's message hook                                     |
//
// Every message carries the receiving QWindow as its window (Win32's hwnd), so that the filter
// can turn a mouse position into screen coordinates whichever of the saver's windows it came to.
//
// Win32 queues a key as a system key when Alt is down without Ctrl, or for F10; Ctrl+Alt (AltGr)
// keys arrive as ordinary keys. A double click arrives as a second button press, as Win32 sends
// it to a window class without double-click messages.
#include "frontends/qt/input_translation.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include "frontends/qt/loop_control.hpp"

namespace jacassine::platform::qt {
namespace {

constexpr std::uint64_t kMkLButton = 0x0001;
constexpr std::uint64_t kMkRButton = 0x0002;
constexpr std::uint64_t kMkShift = 0x0004;
constexpr std::uint64_t kMkControl = 0x0008;
constexpr std::uint64_t kMkMButton = 0x0010;

std::uint64_t MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  std::uint64_t keys = 0;
  if (buttons & Qt::LeftButton) keys |= kMkLButton;
  if (buttons & Qt::RightButton) keys |= kMkRButton;
  if (buttons & Qt::MiddleButton) keys |= kMkMButton;
  if (modifiers & Qt::ShiftModifier) keys |= kMkShift;
  if (modifiers & Qt::ControlModifier) keys |= kMkControl;
  return keys;
}

std::optional<std::uint32_t> ButtonMessage(Qt::MouseButton button, bool down) {
  switch (button) {
    case Qt::LeftButton: return down ? wm::kLButtonDown : wm::kLButtonUp;
    case Qt::RightButton: return down ? wm::kRButtonDown : wm::kRButtonUp;
    case Qt::MiddleButton: return down ? wm::kMButtonDown : wm::kMButtonUp;
    default: return std::nullopt;
  }
}

// Win32's virtual-key code for the keys that have an obvious one; 0 for the rest.
std::uint64_t VirtualKey(int key) {
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
    return static_cast<std::uint64_t>(key);  // same codes as ASCII
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + static_cast<std::uint64_t>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return: case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Meta: return 0x5B;
    default: return 0;
  }
}

Message KeyMessage(const QKeyEvent& key, bool down) {
  const int code = key.key();
  const bool alt = code == Qt::Key_Alt || (key.modifiers() & Qt::AltModifier);
  const bool ctrl = code == Qt::Key_Control || (key.modifiers() & Qt::ControlModifier);
  const bool system = code == Qt::Key_F10 || (alt && !ctrl);
  std::int64_t lparam = 1;
  if (alt && system) lparam |= std::int64_t{1} << 29;
  if (key.isAutoRepeat() || !down) lparam |= std::int64_t{1} << 30;
  if (!down) lparam |= std::int64_t{1} << 31;
  const std::uint32_t message = down ? (system ? wm::kSysKeyDown : wm::kKeyDown)
                                     : (system ? wm::kSysKeyUp : wm::kKeyUp);
  return Message{message, VirtualKey(code), lparam};
}

std::int64_t PackPoint(QPointF point) {
  const QPoint p = point.toPoint();
  return MouseLParam(p.x(), p.y());
}

}  // namespace

std::optional<Message> TranslateInput(const QObject* receiver, const QEvent* event) {
  if (receiver == nullptr || !receiver->isWindowType()) return std::nullopt;
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      return Message{wm::kMouseMove, MouseKeys(mouse.buttons(), mouse.modifiers()),
                     PackPoint(mouse.position())};
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      const auto message = ButtonMessage(mouse.button(), event->type() != QEvent::MouseButtonRelease);
      if (!message) return std::nullopt;
      return Message{*message, MouseKeys(mouse.buttons(), mouse.modifiers()), PackPoint(mouse.position())};
    }
    case QEvent::Wheel: {
      const auto& wheel = static_cast<const QWheelEvent&>(*event);
      const int delta = wheel.angleDelta().y();
      if (delta == 0) return std::nullopt;  // horizontal: WM_MOUSEHWHEEL, not in the vocabulary
      const auto high = static_cast<std::uint64_t>(static_cast<std::uint16_t>(delta)) << 16;
      return Message{wm::kMouseWheel, high | MouseKeys(wheel.buttons(), wheel.modifiers()),
                     PackPoint(wheel.globalPosition())};
    }
    case QEvent::KeyPress:
      return KeyMessage(static_cast<const QKeyEvent&>(*event), true);
    case QEvent::KeyRelease:
      return KeyMessage(static_cast<const QKeyEvent&>(*event), false);
    default:
      return std::nullopt;
  }
}

bool InputFeeder::eventFilter(QObject* receiver, QEvent* event) {
  if (!loop_.InModalLoop()) {
    if (auto message = TranslateInput(receiver, event)) {
      // The receiver is a top-level QWindow: the saver window's or a cover's.
      message->window = reinterpret_cast<std::uintptr_t>(static_cast<const QWindow*>(receiver));
      sink_.HandleMessage(*message);
    }
  }
  return false;
}

}  // namespace jacassine::platform::qt
