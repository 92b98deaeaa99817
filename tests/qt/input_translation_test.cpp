// The application-wide filter over a real saver window: each input event reaches the sink once,
// in the core's vocabulary; activation and focus never do.
#include <QApplication>
#include <QEnterEvent>
#include <QWheelEvent>
#include <functional>

#include "frontends/qt/input_translation.hpp"
#include "frontends/qt/loop_control.hpp"
#include "frontends/qt/saver_window.hpp"
#include "qt_fixture.hpp"

namespace jacassine::platform::qt {
namespace {

using testing::SendKey;
using testing::SendMouse;

// A shown saver window with the feeder installed on the application: a test sends an event to the
// window and reads from sink_ what the feeder made of it.
class InputTranslationTest : public testing::QtTest {
 protected:
  InputTranslationTest() : window_(events_, loop_, WindowRole::kMain), feeder_(sink_) {
    // Showing the widget creates its native window. Before that windowHandle() is null, and the
    // helpers send their events to that handle.
    window_.show();
    qApp->installEventFilter(&feeder_);
  }
  // The application object is shared by the tests, so a filter left on it would also see the
  // events of later ones.
  ~InputTranslationTest() override { qApp->removeEventFilter(&feeder_); }

  // window_ is built from events_ and loop_, and feeder_ from sink_, so these three have to be
  // declared first.
  testing::RecordingSaverEvents events_;
  testing::RecordingSink sink_;
  LoopControl loop_;
  QtSaverWindow window_;
  InputFeeder feeder_;
};

struct Case {
  const char* name;
  std::function<void(QWidget&)> send;
  InputEvent expected;
};

// These expected inputs have an empty position. A press sent at (5, 6) must therefore arrive
// without its coordinates; only moves carry a point.
constexpr InputEvent Key(bool down) { return {InputKind::kKey, down, {}}; }
constexpr InputEvent SystemKey(bool down) { return {InputKind::kSystemKey, down, {}}; }
constexpr InputEvent Button(bool down) { return {InputKind::kButton, down, {}}; }

TEST_F(InputTranslationTest, EachInputEventBecomesOneInputOfTheCore) {
  // Moves are mapped to the screen through the window.
  const QPoint origin = window_.windowHandle()->mapToGlobal(QPoint(0, 0));
  // Gives the expected move for a point in the window: with the origin at (100, 50), at(17, 23)
  // expects (117, 73).
  const auto at = [&](int x, int y) {
    return InputEvent{InputKind::kMove, false, {origin.x() + x, origin.y() + y}};
  };
  // The key cases fix what counts as a system key: Alt itself, with or without the Alt modifier
  // set, F10, and a key pressed with Alt. Ctrl+Alt+X and AltGr are plain keys. A double click
  // counts as a button press, and an automatic repeat as a key press.
  const std::vector<Case> cases = {
      {"move",
       [](QWidget& w) {
         SendMouse(w, QEvent::MouseMove, {17, 23});
       },
       at(17, 23)},
      {"drag",
       [](QWidget& w) {
         // No button changed but the left one is held, which is how Qt describes a drag; it is
         // still a move.
         SendMouse(w, QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::LeftButton);
       },
       at(3, 4)},
      {"left down",
       [](QWidget& w) {
         SendMouse(w, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
       },
       Button(true)},
      {"left up",
       [](QWidget& w) {
         SendMouse(w, QEvent::MouseButtonRelease, {5, 6}, Qt::LeftButton);
       },
       Button(false)},
      {"double click",
       [](QWidget& w) {
         SendMouse(w, QEvent::MouseButtonDblClick, {5, 6}, Qt::LeftButton, Qt::LeftButton);
       },
       Button(true)},
      {"right down",
       [](QWidget& w) {
         SendMouse(w, QEvent::MouseButtonPress, {1, 2}, Qt::RightButton, Qt::RightButton);
       },
       Button(true)},
      {"middle up",
       [](QWidget& w) {
         SendMouse(w, QEvent::MouseButtonRelease, {1, 2}, Qt::MiddleButton);
       },
       Button(false)},
      {"wheel",
       [](QWidget& w) {
         // One notch of the wheel. The positions (2, 3) and (40, 50) are not expected in the
         // result.
         QWheelEvent wheel(QPointF(2, 3), QPointF(40, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(w.windowHandle(), &wheel);
       },
       {InputKind::kWheel, false, {}}},
      {"key", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); },
       Key(true)},
      {"key up", [](QWidget& w) { SendKey(w, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"); },
       Key(false)},
      {"shift", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier); },
       Key(true)},
      {"Alt alone", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier); },
       SystemKey(true)},
      {"Alt alone, as X reports it", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_Alt); },
       SystemKey(true)},
      {"Alt up", [](QWidget& w) { SendKey(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier); },
       SystemKey(false)},
      {"F10", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_F10); }, SystemKey(true)},
      {"Alt+X", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x"); },
       SystemKey(true)},
      {"Ctrl+Alt+X",
       [](QWidget& w) {
         SendKey(w, QEvent::KeyPress, Qt::Key_X, Qt::AltModifier | Qt::ControlModifier);
       },
       Key(true)},
      {"AltGr", [](QWidget& w) { SendKey(w, QEvent::KeyPress, Qt::Key_AltGr); }, Key(true)},
      {"repeat",
       [](QWidget& w) {
         // The last argument marks the press as an automatic repeat, which SendKey has no
         // parameter for.
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
         QCoreApplication::sendEvent(w.windowHandle(), &key);
       },
       Key(true)},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that the size below counts the inputs of this event alone. The
    // ASSERT also keeps inputs[0] from being read when nothing arrived.
    sink_.inputs.clear();
    c.send(window_);
    ASSERT_EQ(sink_.inputs.size(), 1u) << c.name;
    EXPECT_EQ(sink_.inputs[0], c.expected) << c.name;
  }
}

TEST_F(InputTranslationTest, ActivationAndFocusAreNotInput) {
  window_.activateWindow();
  // Waits so that the events of the real activation have gone through the filter too, before the
  // two made by hand.
  ASSERT_TRUE(testing::ProcessUntil([&] { return window_.isActiveWindow(); }));
  QFocusEvent focus(QEvent::FocusIn);
  QCoreApplication::sendEvent(window_.windowHandle(), &focus);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(window_.windowHandle(), &activate);
  EXPECT_TRUE(sink_.inputs.empty());
}

TEST_F(InputTranslationTest, EventsDeliveredToWidgetsAloneAreNotCountedAgain) {
  // Sent to the widget and not to its window. The application filter sees both deliveries, since
  // Qt passes a window's event on to the widget; ignoring the widget's one is what keeps a single
  // move from counting twice.
  QMouseEvent move(QEvent::MouseMove, QPointF(9, 9), QPointF(9, 9), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&window_, &move);
  EXPECT_TRUE(sink_.inputs.empty());
}

// Where the platform learns the pointer's position only from its own windows (Wayland), the enter
// is the first move; elsewhere it is no input.
TEST_F(InputTranslationTest, AnEnterIsAMoveWhereEntersAreMoves) {
  const QPoint origin = window_.windowHandle()->mapToGlobal(QPoint(0, 0));
  QEnterEvent enter(QPointF(7, 8), QPointF(7, 8), QPointF(origin + QPoint(7, 8)));
  QCoreApplication::sendEvent(window_.windowHandle(), &enter);
  EXPECT_TRUE(sink_.inputs.empty());

  // The second argument makes enters count as moves. The fixture's feeder is still installed and
  // writes to the same sink, but it ignores enters, so the single input comes from this one.
  InputFeeder wayland_feeder(sink_, true);
  qApp->installEventFilter(&wayland_feeder);
  QCoreApplication::sendEvent(window_.windowHandle(), &enter);
  // The feeder is local to this test, so it is taken off the application before the checks that
  // may end the test early.
  qApp->removeEventFilter(&wayland_feeder);
  ASSERT_EQ(sink_.inputs.size(), 1u);
  EXPECT_EQ(sink_.inputs[0],
            (InputEvent{InputKind::kMove, false, {origin.x() + 7, origin.y() + 8}}));
}

}  // namespace
}  // namespace jacassine::platform::qt
