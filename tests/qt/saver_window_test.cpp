// The saver window's Qt side: what it reports, how it draws and measures the label, the cursor's
// counter, the timer and the screen.
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <algorithm>

#include "frontends/qt/colors.hpp"
#include "frontends/qt/label_drawing.hpp"
#include "frontends/qt/loop_control.hpp"
#include "frontends/qt/recall_channel.hpp"
#include "frontends/qt/saver_window.hpp"
#include "frontends/qt/text.hpp"
#include "qt_fixture.hpp"

namespace jacassine::platform::qt {
namespace {

// Drives one QtSaverWindow without the rest of the program: the window reports to a recorder,
// which keeps the calls as strings in order, and it gets a loop control that the tests can
// question. Qt delivers shows, ticks and recalls through the event loop, so the tests pump events
// until the expected state comes, then compare. Label tests measure first and draw with the
// measured size, since drawing takes its bounds from the caller. The override cursor belongs to
// the whole application, so cursor tests must leave none behind.
class SaverWindowTest : public testing::QtTest {
 protected:
  testing::RecordingSaverEvents events_;
  LoopControl loop_;
  // Declared last because it is built on events_ and loop_; members are destroyed in reverse
  // order, so both outlive the window.
  QtSaverWindow window_{events_, loop_, WindowRole::kMain};
};

TEST_F(SaverWindowTest, ShowingReportsTheShowThenTheActivation) {
  EXPECT_TRUE(events_.calls.empty());
  window_.show();
  window_.activateWindow();
  ASSERT_TRUE(testing::ProcessUntil([&] { return events_.calls.size() >= 2; }));
  EXPECT_EQ(events_.calls[0], "show");
  EXPECT_EQ(events_.calls[1], "activate");
}

TEST_F(SaverWindowTest, IsFramelessOnTopAndCoversTheScreenWhenMaximised) {
  EXPECT_TRUE(window_.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window_.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window_.hasMouseTracking());
  window_.show();
  window_.Maximize();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The window system applies a new geometry through events, so the size is compared only after
  // this wait.
  ASSERT_TRUE(testing::ProcessUntil([&] { return window_.geometry() == screen; }));
  EXPECT_EQ(window_.OuterSize(), (Size{screen.width(), screen.height()}));
  EXPECT_EQ(window_.ScreenDpi(),
            static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
}

TEST_F(SaverWindowTest, CursorFollowsTheDisplayCounter) {
  // The counter starts at 0 and the cursor is hidden while it is below 0. Two hides bring it to
  // -2, the first show to -1, still hidden, and the second to 0, where the override cursor goes.
  window_.ShowCursor(false);
  window_.ShowCursor(false);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
  window_.ShowCursor(true);
  EXPECT_NE(QApplication::overrideCursor(), nullptr) << "still below 0";
  window_.ShowCursor(true);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  window_.ShowCursor(true);  // counter at 1: shown, nothing to undo
  window_.ShowCursor(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SaverWindowTest, DestroyingTheWindowShowsAHiddenCursorAgain) {
  {
    // The inner scope destroys the window while its counter is at -1, so the check after the brace
    // sees what the destructor did.
    LoopControl loop;
    QtSaverWindow other(events_, loop, WindowRole::kMain);
    other.ShowCursor(false);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SaverWindowTest, TimerTicksAndRestarts) {
  ASSERT_TRUE(window_.StartTimer(30));
  // The window is never shown here, so the calls counted are the timer's.
  ASSERT_TRUE(testing::ProcessUntil([&] { return events_.calls.size() >= 2; }));
  window_.StopTimer();
  const auto ticks = events_.calls.size();
  // The condition never holds, so this simply runs events for 120 ms, four periods of the stopped
  // timer; a tick still coming would change the count.
  testing::ProcessUntil([] { return false; }, 120);
  EXPECT_EQ(events_.calls.size(), ticks);
}

TEST_F(SaverWindowTest, MeasuresWhatItDraws) {
  const Font font{0x0000FF00, 20, "DejaVu Sans"};  // 27 px
  const std::string caption = "Le chat r\xEAve d'une \xE9toile && d'un &arbre tr\xE8s tr\xE8s haut";
  const Size size = window_.MeasureLabel(caption, font, 139);
  // Built for the window as paint device, so the expected size uses the same resolution as the
  // label.
  const QFontMetrics metrics(ToQFont(font), &window_);
  EXPECT_GT(size.height, metrics.height()) << "wrapped on several lines";
  EXPECT_LE(size.width, 139);
  // The height of 100000 is only room enough for the lines; the width of 139 decides where they
  // break. The text is the caption in Unicode with its ampersands untouched, so "&&" must be
  // measured as two characters and "&arbre" with its sign.
  const QRect expected = metrics.boundingRect(
      QRect(0, 0, 139, 100000), kLabelFlags,
      QString::fromUtf8("Le chat rêve d'une étoile && d'un &arbre très très haut"));
  EXPECT_EQ(size, (Size{expected.width(), expected.height()}));

  const Size word = window_.MeasureLabel("Anticonstitutionnellement", font, 20);
  EXPECT_GT(word.width, 20) << "a word wider than the width widens the label";
  EXPECT_LT(word.height, 2 * metrics.height()) << "on one line";
}

TEST_F(SaverWindowTest, DrawsTheLabelInItsColourInsideItsBoundsOnBlack) {
  window_.resize(400, 300);
  const Font font{0x00FF8000, 20, "DejaVu Sans"};  // blue 0xFF, green 0x80, red 0
  const std::string caption = "Une phrase au hasard";
  const Size size = window_.MeasureLabel(caption, font, 139);
  const Rect bounds{50, 60, size.width, size.height};
  window_.ShowLabel(caption, font, bounds);
  const QImage image = window_.grab().toImage();
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Black is the background. Pixels of other colours must lie in the bounds, but only the
      // exact label colour is counted, since smoothed edges of letters blend it with black.
      if (pixel == QColor(0, 0, 0)) continue;
      ASSERT_TRUE(QRect(50, 60, size.width, size.height).contains(x, y)) << x << "," << y;
      if (pixel == QColor(0, 0x80, 0xFF)) ++coloured;
    }
  }
  EXPECT_GT(coloured, 50);
}

// The grammar writes 0xA0 where French puts a space that must not break, before "?" and the like.
TEST_F(SaverWindowTest, ANoBreakSpaceIsDrawnAsASpaceAndNeverBreaksTheLine) {
  const Font font{0x0000FF00, 20, "DejaVu Sans"};  // 27 pixels at 96 dpi
  const Size line = window_.MeasureLabel("Bonjour ?", font, 1000);
  EXPECT_EQ(window_.MeasureLabel("Bonjour\xA0?", font, 1000), line) << "as wide as a space";
  // Room for "Bonjour" and not for the mark after it.
  const int narrow = window_.MeasureLabel("Bonjour", font, 1000).width + 2;
  ASSERT_LT(narrow, line.width);
  EXPECT_EQ(window_.MeasureLabel("Bonjour ?", font, narrow).height, 2 * line.height)
      << "an ordinary space breaks";
  const Size kept = window_.MeasureLabel("Bonjour\xA0?", font, narrow);
  EXPECT_EQ(kept.height, line.height) << "the no-break space does not";

  // Drawn, no-break spaces leave the window black: no glyph box in their place.
  window_.resize(400, 300);
  const std::string spaces = "\xA0\xA0\xA0";
  const Size size = window_.MeasureLabel(spaces, font, 300);
  // The bounds get a width of at least 1, in case a text of nothing but spaces measures 0 and
  // leaves an empty rectangle.
  window_.ShowLabel(spaces, font, Rect{50, 60, std::max(size.width, 1), size.height});
  const QImage image = window_.grab().toImage();
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) != QColor(0, 0, 0);
  }
  EXPECT_EQ(ink, 0);
}

TEST_F(SaverWindowTest, FontHeightsFollowWin32) {
  // A positive size is in points, 72 to the inch: 20 * 96 / 72 = 26.67, rounded to 27, and 20 *
  // 144 / 72 = 40 exactly.
  EXPECT_EQ(ToQFont(Font{255, 20, "Arial", 96}).pixelSize(), 27);
  EXPECT_EQ(ToQFont(Font{255, 20, "Arial", 144}).pixelSize(), 40);
  const QFont cell = ToQFont(Font{255, -30, "DejaVu Sans", 72});  // a cell 30 pixels high
  EXPECT_LE(QFontMetrics(cell).height(), 31) << "a positive height is the whole cell";
  EXPECT_LT(cell.pixelSize(), 30);
  // A COLORREF holds red in its lowest byte, so 0x00332211 is red 0x11, green 0x22, blue 0x33.
  // Three different values catch a swap of red and blue in either direction.
  EXPECT_EQ(ToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(ToColorRef(QColor(0x11, 0x22, 0x33)), 0x00332211);
  EXPECT_EQ(FromCp1252("\xE9t\xE9 \x80"), QString::fromUtf8("été €"));
  EXPECT_EQ(ToCp1252(QString::fromUtf8("été €")), "\xE9t\xE9 \x80");
}

TEST_F(SaverWindowTest, RecallReachesTheWindowOnlyOnceItShows) {
  EXPECT_FALSE(QFileInfo::exists(RecallSocketName())) << "created, it listens to nobody yet";
  window_.show();
  ASSERT_TRUE(SendRecall());
  ASSERT_TRUE(testing::ProcessUntil(
      [&] { return std::count(events_.calls.begin(), events_.calls.end(), "recall") == 1; }));
  // A second saver window of the same display, shown meanwhile, ends its loop and never reaches
  // the screen.
  testing::RecordingSaverEvents second_events;
  LoopControl second_loop;
  // window_ already holds the display at this point, so it is show(), not the constructor, that
  // finds it taken and asks second_loop to quit.
  QtSaverWindow second(second_events, second_loop, WindowRole::kMain);
  second.show();
  EXPECT_TRUE(second_loop.QuitRequested());
  // The native window may exist, but it must not be visible; asking the widget alone would not
  // tell what reached the screen.
  ASSERT_NE(second.windowHandle(), nullptr);
  EXPECT_FALSE(second.windowHandle()->isVisible());
}

TEST_F(SaverWindowTest, RestoreBringsAMinimisedWindowBackCoveringTheScreen) {
  window_.show();
  window_.Maximize();
  window_.showMinimized();
  // The minimised state is awaited first, else the wait after Restore could succeed before the
  // window had ever been minimised.
  ASSERT_TRUE(testing::ProcessUntil([&] { return window_.IsIconic(); }));
  window_.Restore();
  ASSERT_TRUE(testing::ProcessUntil([&] { return !window_.IsIconic(); }));
  EXPECT_TRUE(window_.windowState() & Qt::WindowFullScreen);
  window_.BringToFront();
}

}  // namespace
}  // namespace jacassine::platform::qt
