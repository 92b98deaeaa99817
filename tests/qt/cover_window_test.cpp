// The cover window on Qt's offscreen platform: where it sits, what it draws, and how its input
// reaches the filter and is turned into screen coordinates.
#include <QApplication>
#include <QImage>

#include "frontends/qt/cover_window.hpp"
#include "frontends/qt/input_translation.hpp"
#include "frontends/qt/qt_platform.hpp"
#include "frontends/qt/saver_window.hpp"
#include "qt_fixture.hpp"

namespace jacassine::platform::qt {
namespace {

using testing::SendMouse;

const Monitor kRight{{800, 0, 400, 300}, 96};

// The box of the pixels of `color` in the widget as it paints now (empty when none).
QRect Painted(QWidget& widget, QColor color) {
  const QImage image = widget.grab().toImage();
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == color) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

class CoverWindowTest : public testing::QtTest {
 protected:
  QtPlatform platform;
  std::unique_ptr<CoverWindow> cover_window = platform.CreateCoverWindow(kRight);
  QtCoverWindow& cover = static_cast<QtCoverWindow&>(*cover_window);
};

TEST_F(CoverWindowTest, CoversItsMonitorInBlackWithoutTakingTheFocus) {
  // (Where it lands is seen on a real X server of two monitors, tests/qt/monitors_e2e_test.sh.)
  EXPECT_TRUE(cover.isVisible());
  EXPECT_TRUE(cover.windowState() & Qt::WindowFullScreen);
  EXPECT_TRUE(cover.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(cover.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(cover.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(Painted(cover, Qt::green).isEmpty());
  EXPECT_EQ(Painted(cover, Qt::black), cover.rect());
}

TEST_F(CoverWindowTest, DrawsTheLabelUntilItIsTakenAway) {
  cover.ShowLabel("Un chat dort.", Font{0x00FF00, -27, "Arial"}, Rect{100, 50, 200, 40});
  const QRect drawn = Painted(cover, Qt::green);
  EXPECT_FALSE(drawn.isEmpty());
  EXPECT_TRUE(QRect(100, 50, 200, 40).contains(drawn));
  cover.HideLabel();
  EXPECT_TRUE(Painted(cover, Qt::green).isEmpty());
}

TEST_F(CoverWindowTest, ItsMovesMapToTheScreen) {
  // The offscreen platform has a single screen, where full screen would put the cover: it is
  // placed by hand right of it.
  cover.setWindowState(Qt::WindowNoState);
  cover.setGeometry(800, 0, 400, 300);
  testing::RecordingSink sink;
  InputFeeder feeder(sink);
  qApp->installEventFilter(&feeder);
  SendMouse(cover, QEvent::MouseMove, {3, 4});
  qApp->removeEventFilter(&feeder);
  ASSERT_EQ(sink.inputs.size(), 1u);
  EXPECT_EQ(sink.inputs[0], (InputEvent{InputKind::kMove, false, {803, 4}}));
}

}  // namespace
}  // namespace jacassine::platform::qt
