// The whole program (start-up, the core and the Qt front end) in this process on Qt's offscreen
// platform: real widgets, real events through the application filter, real files. Each test runs
// a script of steps from the event loop while start-up runs, then looks at what happened.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <functional>

#include "frontends/qt/dialog_window.hpp"
#include "frontends/qt/qt_platform.hpp"
#include "frontends/qt/saver_window.hpp"
#include "qt_fixture.hpp"
#include "startup/startup.hpp"
#include "support/platform_in_folder.hpp"

namespace jacassine::platform::qt {
namespace {

using testing::SendKey;
using testing::SendMouse;

using PlatformInFolder = jacassine::testing::PlatformInFolder<QtPlatform>;

// Runs start-up with "/S" for the saver or "/C" for the dialog while a QTimer in Run plays the
// test's steps from the same event loop. Steps find the live windows through Shown, which returns
// a visible top-level widget of the wanted type or null, and send them keys, mouse events or
// clicks. Run's count then tells whether the program ended by itself and after which step.
// Settings pass through jacassine.ini in the runtime folder: a test writes it before Run or reads
// it afterwards. The first step usually waits for an active window, which Key needs.
template <class Widget>
Widget* Shown() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* found = dynamic_cast<Widget*>(w); found != nullptr && found->isVisible())
      return found;
  }
  return nullptr;
}

class StartupQtTest : public testing::QtTest {
 protected:
  // copy_file throws if the target exists, so the folder must not hold a grammar yet.
  StartupQtTest() {
    std::filesystem::copy_file(JACASSINE_SOURCE_DIR "/data/jacassine.gra",
                               Runtime().path() / "jacassine.gra");
  }
  std::string Ini() const { return (Runtime().path() / "jacassine.ini").string(); }

  // Runs start-up with `argument`, then `steps` one every `period_ms` from the loop. Returns how
  // many steps ran before the loop ended; the loop is ended after the last step if it still runs.
  std::size_t Run(const char* argument, std::vector<std::function<void()>> steps,
                  int period_ms = 100) {
    std::size_t ran = 0;
    bool running = true;
    QTimer timer;
    timer.setInterval(period_ms);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (!running) return;
      // Reached one period after the last step, which gives that step time to end the loop by
      // itself. Clearing running first marks this end as forced.
      if (ran == steps.size()) {
        running = false;
        QCoreApplication::exit(0);
        return;
      }
      // The count goes up before the step runs, so a step that ends the loop is itself counted.
      steps[ran++]();
    });
    timer.start();
    // The moves in the tests are measured from this point, so it must be set before start-up reads
    // the cursor.
    QCursor::setPos(300, 300);
    PlatformInFolder platform((Runtime().path() / "jacassine").string());
    startup::RunStartup(platform, {argument});
    // The platform object lives only for this run; its errors are copied out before it goes.
    errors_.insert(errors_.end(), platform.errors.begin(), platform.errors.end());
    timer.stop();
    // Only the timer's forced exit clears running, so true here means that the program ended the
    // loop. A forced end returns one more than the number of steps, which no run that ended by
    // itself can reach.
    const bool ended_by_itself = running;
    return ended_by_itself ? ran : steps.size() + 1;
  }

  std::vector<std::string> errors_;  // error boxes of every run
};

constexpr std::size_t kStillRunning = 99;  // Run()'s count when the loop had to be ended for it

// With 5 steps, a Run result of 5 stays 5, while 6 becomes 99, so a failure message shows plainly
// that the loop was still running.
std::size_t Steps(std::size_t count, std::size_t total) {
  return count > total ? kStillRunning : count;
}

// The loop shows the main window; under load it may take the focus a little later.
bool WindowActive() {
  return testing::ProcessUntil([] { return QApplication::activeWindow() != nullptr; });
}

void Move(int x, int y) { SendMouse(*Shown<QtSaverWindow>(), QEvent::MouseMove, {x, y}); }
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Null when no window is active, so a step that waits for WindowActive must come before the
  // first key.
  QWidget* window = QApplication::activeWindow();
  SendKey(*window, QEvent::KeyPress, key, modifiers);
  SendKey(*window, QEvent::KeyRelease, key, modifiers);
}

// Whether any dialog window exists, shown or not.
bool AnyDialogWidget() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (dynamic_cast<QtDialogWindow*>(w) != nullptr) return true;
  }
  return false;
}

TEST_F(StartupQtTest, MovesOfFivePixelsKeepTheSaverSixOnEitherAxisCloseIt) {
  // One point is 6 pixels right of (300, 300), the other 6 pixels above it, so each axis is tried
  // alone and in both directions.
  for (const QPoint six : {QPoint(306, 300), QPoint(300, 294)}) {
    const std::vector<std::function<void()>> steps = {
        [] {
          ASSERT_TRUE(WindowActive());
          EXPECT_FALSE(AnyDialogWidget()) << "the saver makes no dialog window";
        },
        [] { Move(305, 305); },
        [] { Move(295, 295); },
        [] { Move(300, 300); },
        [six] { Move(six.x(), six.y()); },
    };
    EXPECT_EQ(Steps(Run("/S", steps), steps.size()), steps.size()) << six.x() << "," << six.y();
  }
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is shown again";
}

TEST_F(StartupQtTest, AKeyClosesTheSaverAltF10AltKeyClicksAndTheWheelDoNot) {
  // The key that must close the saver comes last. Had F10, the third step, closed it, Run would
  // return 3 and not 7.
  const std::vector<std::function<void()>> steps = {
      [] { ASSERT_TRUE(WindowActive()); },
      [] { Key(Qt::Key_Alt, Qt::AltModifier); },
      [] { Key(Qt::Key_F10); },
      [] { Key(Qt::Key_X, Qt::AltModifier); },
      [] {
        auto* saver = Shown<QtSaverWindow>();
        SendMouse(*saver, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
        SendMouse(*saver, QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton);
      },
      [] {
        // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user.
        QWheelEvent wheel(QPointF(300, 300), QPointF(300, 300), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Shown<QtSaverWindow>()->windowHandle(), &wheel);
      },
      [] { Key(Qt::Key_A); },
  };
  EXPECT_EQ(Steps(Run("/S", steps), steps.size()), steps.size());
}

TEST_F(StartupQtTest, EachSentenceLiesInsideTheScreen) {
  // A sentence every 20 ms, sampled every 5 ms below, so that few places are missed; the large
  // type makes labels that come near the screen's size.
  std::ofstream(Ini()) << "[Tirage]\nIntervalle=20\n[Police]\ntaille=40\n";
  std::vector<QRect> seen;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    if (auto* saver = Shown<QtSaverWindow>(); saver != nullptr) {
      // Only a change of bounds is recorded, so sampling one sentence several times adds one
      // entry.
      if (seen.empty() || seen.back() != saver->LabelBounds()) seen.push_back(saver->LabelBounds());
      const QRect screen(QPoint(0, 0), QApplication::primaryScreen()->geometry().size());
      const QRect label = saver->LabelBounds();
      // A label larger than the screen on one axis goes to 0 on that axis; else it lies inside.
      if (label.height() > screen.height()) {
        EXPECT_EQ(label.y(), 0);
      }
      if (label.width() > screen.width()) {
        EXPECT_EQ(label.x(), 0);
      }
      if (label.height() <= screen.height() && label.width() <= screen.width()) {
        EXPECT_TRUE(screen.contains(label)) << label.x() << "," << label.y();
      }
    }
  });
  sampler.start(5);
  // Empty steps only keep the saver alive: ten periods of 100 ms and one more before the forced
  // end, about 1.1 s, time for some fifty sentences.
  const std::vector<std::function<void()>> steps(10, [] {});
  Run("/S", steps);
  EXPECT_GT(seen.size(), 10u) << "a new place for each sentence";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(StartupQtTest, WithoutAFileTheFieldShowsFourAndOkWritesTheDefaults) {
  const std::vector<std::function<void()>> steps = {
      [] {
        ASSERT_TRUE(WindowActive());
        auto* dialog = Shown<QtDialogWindow>();
        ASSERT_NE(dialog, nullptr);
        // The dialog counts in seconds and the file in milliseconds: this 4 is the Intervalle=4000
        // expected below.
        EXPECT_EQ(dialog->IntervalField()->text(), QStringLiteral("4"));
      },
      [] { Key(Qt::Key_Return); },
  };
  EXPECT_EQ(Steps(Run("/C", steps), steps.size()), steps.size());
  // The idle start too, off, which the Linux dialog offers.
  EXPECT_EQ(testing::TempDir::Read(Ini()),
            "[Tirage]\r\nIntervalle=4000\r\n[Police]\r\ncouleur=255\r\ntaille=20\r\nnom=Arial\r\n"
            "[Veille]\r\nactif=0\r\nminutes=10\r\n");
}

TEST_F(StartupQtTest, AnnulerEscAndTheCloseBoxWriteNothing) {
  const std::vector<std::function<void()>> ways = {
      [] { Key(Qt::Key_Escape); },
      [] {
        for (auto* b : Shown<QtDialogWindow>()->findChildren<QPushButton*>()) {
          if (b->text() == QStringLiteral("Annuler")) b->click();
        }
      },
      [] { Shown<QtDialogWindow>()->close(); },
  };
  for (const auto& way : ways) {
    const std::vector<std::function<void()>> steps = {
        [] {
          ASSERT_TRUE(WindowActive());
          // Without an edit, a dialog that saved only changed values would pass unnoticed.
          Shown<QtDialogWindow>()->IntervalField()->stepUp();  // an edit, discarded
        },
        way,
    };
    EXPECT_EQ(Steps(Run("/C", steps), steps.size()), steps.size());
    EXPECT_FALSE(std::filesystem::exists(Ini()));
  }
}

TEST_F(StartupQtTest, TheIdleStartRowShowsTheFileAMalformedNumberOfMinutesAsTen) {
  // Numbers out of range fall back to the default and are not clamped: 1441 gives 10, not 1440,
  // and 0 gives 10, not 1. "oui" does not count as on.
  struct Case {
    const char* veille;
    bool on;
    int minutes;
  } cases[] = {{"actif=1\nminutes=25", true, 25},
               {"actif=1\nminutes=dix", true, 10},
               {"actif=0\nminutes=1441", false, 10},
               {"actif=oui\nminutes=0", false, 10}};
  for (const Case& c : cases) {
    // The stream is a temporary: it empties the previous case's file and is closed at the end of
    // this statement, so the text is on disk before Run.
    std::ofstream(Ini()) << "[Veille]\n" << c.veille << "\n";
    const std::vector<std::function<void()>> steps = {
        [&c] {
          ASSERT_TRUE(WindowActive());
          auto* dialog = Shown<QtDialogWindow>();
          ASSERT_NE(dialog, nullptr);
          EXPECT_EQ(dialog->IdleStartBox()->isChecked(), c.on) << c.veille;
          EXPECT_EQ(dialog->IdleMinutesField()->value(), c.minutes) << c.veille;
        },
        [] { Key(Qt::Key_Escape); },
    };
    EXPECT_EQ(Steps(Run("/C", steps), steps.size()), steps.size());
  }
}

}  // namespace
}  // namespace jacassine::platform::qt
