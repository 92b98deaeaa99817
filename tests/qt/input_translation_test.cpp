// The application-wide filter over a real saver window: each input event reaches the sink once,
// in Win32's words; activation and focus never do.
#include <QApplication>
#include <QWheelEvent>
#include <functional>

#include "frontends/qt/input_translation.hpp"
#include "frontends/qt/loop_control.hpp"
#include "frontends/qt/saver_widget.hpp"
#include "qt_fixture.hpp"

namespace jacassine::platform::qt {
namespace {

using testing::SendKey;
using testing::SendMouse;

constexpr std::int64_t kAltBit = std::int64_t{1} << 29;
constexpr std::int64_t kRepeatBit = std::int64_t{1} << 30;
constexpr std::int64_t kUpBits = std::int64_t{3} << 30;

class InputTranslationTest : public testing::QtTest {
 protected:
  InputTranslationTest() : window_(events_, loop_), feeder_(sink_, loop_) {
    window_.show();
    qApp->installEventFilter(&feeder_);
  }
  ~InputTranslationTest() override { qApp->removeEventFilter(&feeder_); }

  testing::RecordingSaverEvents events_;
  testing::RecordingSink sink_;
  LoopControl loop_;
  SaverWidget window_;
  InputFeeder feeder_;
};

struct Case {
  const char* name;
  std::function<void(QWidget&)> send;
  Message expected;
};

TEST_F(InputTranslationTest, EachInputEventBecomesOneWin32Message) {
  const std::vector<Case> cases = {
      {"move", [](QWidget& w) { SendMouse(w, QEvent::MouseMove, {17, 23}); },
       {wm::kMouseMove, 0, MouseLParam(17, 23)}},
      {"drag", [](QWidget& w) { SendMouse(w, QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::LeftButton); },
       {wm::kMouseMove, 0x0001, MouseLParam(3, 4)}},
      {"left down", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton); },
       {wm::kLButtonDown, 0x0001, MouseLParam(5, 6)}},
      {"left up", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonRelease, {5, 6}, Qt::LeftButton); },
       {wm::kLButtonUp, 0, MouseLParam(5, 6)}},
      {"double click", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonDblClick, {5, 6}, Qt::LeftButton, Qt::LeftButton); },
       {wm::kLButtonDown, 0x0001, MouseLParam(5, 6)}},
      {"right down", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonPress, {1, 2}, Qt::RightButton, Qt::RightButton); },
       {wm::kRButtonDown, 0x0002, MouseLParam(1, 2)}},
      {"middle up", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonRelease, {1, 2}, Qt::MiddleButton); },
       {wm::kMButtonUp, 0, MouseLParam(1, 2)}},
      {"wheel",
       [](QWidget& w) {
         QWheelEvent wheel(QPointF(2, 3), QPointF(40, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(w.windowHandle(), &wheel);
       },
       {wm::kMouseWheel, std::uint64_t{120} << 16, MouseLParam(40, 50)}},
      {"key", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); },
       {wm::kKeyDown, 'A', 1}},
      {"key up", [](QWidget& w) { SendKey(w, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"); },
       {wm::kKeyUp, 'A', 1 | kUpBits}},
      {"shift", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier); },
       {wm::kKeyDown, 0x10, 1}},
      {"Alt alone", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier); },
       {wm::kSysKeyDown, 0x12, 1 | kAltBit}},
      {"Alt alone, as X reports it", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_Alt); },
       {wm::kSysKeyDown, 0x12, 1 | kAltBit}},
      {"Alt up", [](QWidget& w) { SendKey(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier); },
       {wm::kSysKeyUp, 0x12, 1 | kAltBit | kUpBits}},
      {"F10", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_F10); },
       {wm::kSysKeyDown, 0x79, 1}},
      {"Alt+X", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x"); },
       {wm::kSysKeyDown, 'X', 1 | kAltBit}},
      {"Ctrl+Alt+X", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_X, Qt::AltModifier | Qt::ControlModifier); },
       {wm::kKeyDown, 'X', 1}},
      {"AltGr", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_AltGr); },
       {wm::kKeyDown, 0, 1}},
      {"repeat",
       [](QWidget& w) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
         QCoreApplication::sendEvent(w.windowHandle(), &key);
       },
       {wm::kKeyDown, 0x20, 1 | kRepeatBit}},
  };
  for (const auto& c : cases) {
    sink_.messages.clear();
    c.send(window_);
    ASSERT_EQ(sink_.messages.size(), 1u) << c.name;
    EXPECT_EQ(sink_.messages[0].message, c.expected.message) << c.name;
    EXPECT_EQ(sink_.messages[0].wParam, c.expected.wParam) << c.name;
    EXPECT_EQ(sink_.messages[0].lParam, c.expected.lParam) << c.name;
  }
}

TEST_F(InputTranslationTest, ActivationAndFocusAreNotInput) {
  window_.activateWindow();
  ASSERT_TRUE(testing::ProcessUntil([&] { return window_.isActiveWindow(); }));
  QFocusEvent focus(QEvent::FocusIn);
  QCoreApplication::sendEvent(window_.windowHandle(), &focus);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(window_.windowHandle(), &activate);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(InputTranslationTest, ModalBoxesKeepInputFromTheFilter) {
  {
    const LoopControl::ModalScope modal(loop_);
    SendKey(window_, QEvent::KeyPress, Qt::Key_A);
    SendMouse(window_, QEvent::MouseMove, {100, 100});
  }
  EXPECT_TRUE(sink_.messages.empty());
  SendKey(window_, QEvent::KeyPress, Qt::Key_A);
  EXPECT_EQ(sink_.messages.size(), 1u);
}

TEST_F(InputTranslationTest, EventsDeliveredToWidgetsAloneAreNotCountedAgain) {
  QMouseEvent move(QEvent::MouseMove, QPointF(9, 9), QPointF(9, 9), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window_, &move);
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
}  // namespace jacassine::platform::qt
