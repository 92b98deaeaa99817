// The application-wide filter over a real saver window: each input event reaches the sink once,
// as the Win32 message number (and a mouse move's position); activation and focus never do.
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

class InputTranslationTest : public testing::QtTest {
 protected:
  InputTranslationTest() : window_(events_, loop_), feeder_(sink_) {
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
       {wm::kMouseMove, 0, MouseLParam(3, 4)}},
      {"left down", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton); },
       {wm::kLButtonDown, 0, 0}},
      {"left up", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonRelease, {5, 6}, Qt::LeftButton); },
       {wm::kLButtonUp, 0, 0}},
      {"double click", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonDblClick, {5, 6}, Qt::LeftButton, Qt::LeftButton); },
       {wm::kLButtonDown, 0, 0}},
      {"right down", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonPress, {1, 2}, Qt::RightButton, Qt::RightButton); },
       {wm::kRButtonDown, 0, 0}},
      {"middle up", [](QWidget& w) { SendMouse(w, QEvent::MouseButtonRelease, {1, 2}, Qt::MiddleButton); },
       {wm::kMButtonUp, 0, 0}},
      {"wheel",
       [](QWidget& w) {
         QWheelEvent wheel(QPointF(2, 3), QPointF(40, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(w.windowHandle(), &wheel);
       },
       {wm::kMouseWheel, 0, 0}},
      {"key", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); },
       {wm::kKeyDown, 0, 0}},
      {"key up", [](QWidget& w) { SendKey(w, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"); },
       {wm::kKeyUp, 0, 0}},
      {"shift", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier); },
       {wm::kKeyDown, 0, 0}},
      {"Alt alone", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier); },
       {wm::kSysKeyDown, 0, 0}},
      {"Alt alone, as X reports it", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_Alt); },
       {wm::kSysKeyDown, 0, 0}},
      {"Alt up", [](QWidget& w) { SendKey(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier); },
       {wm::kSysKeyUp, 0, 0}},
      {"F10", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_F10); },
       {wm::kSysKeyDown, 0, 0}},
      {"Alt+X", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x"); },
       {wm::kSysKeyDown, 0, 0}},
      {"Ctrl+Alt+X", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_X, Qt::AltModifier | Qt::ControlModifier); },
       {wm::kKeyDown, 0, 0}},
      {"AltGr", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_AltGr); },
       {wm::kKeyDown, 0, 0}},
      {"repeat",
       [](QWidget& w) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
         QCoreApplication::sendEvent(w.windowHandle(), &key);
       },
       {wm::kKeyDown, 0, 0}},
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

TEST_F(InputTranslationTest, EventsDeliveredToWidgetsAloneAreNotCountedAgain) {
  QMouseEvent move(QEvent::MouseMove, QPointF(9, 9), QPointF(9, 9), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window_, &move);
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
}  // namespace jacassine::platform::qt
