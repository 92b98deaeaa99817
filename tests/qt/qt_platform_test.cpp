// The Qt platform's own services: the error box, the executable's path, a loop without a window.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "frontends/qt/qt_platform.hpp"
#include "qt_fixture.hpp"

namespace jacassine::platform::qt {
namespace {

// Calls QtPlatform directly, with no window of the program open. ShowErrorBox returns only once
// its box is closed, so its test queues the checks before the call and reads the tick count after
// it; the other two tests call and compare straight away.
class QtPlatformTest : public testing::QtTest {
 protected:
  QtPlatform platform_;
};

TEST_F(QtPlatformTest, ErrorBoxIsTheCriticalBoxWithOkAndPlainConvertedText) {
  int ticks_meanwhile = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks_meanwhile; });
  ticker.start(10);
  // The zero timer fires inside the box's own event loop, the one place where the box can be
  // examined. A failed ASSERT leaves only this lambda, before the click that closes the box, so
  // the call below would go on waiting.
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(testing::ProcessUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Jacassine"));
    EXPECT_EQ(box->text(), QString::fromUtf8("Ne peut écrire dans <b>x</b>."));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
    testing::ProcessUntil([&] { return ticks_meanwhile >= 3; });
    box->buttons().front()->click();
  });
  // The literal is split because a hex escape takes in all the hex digits after it, and the c of
  // "crire" is one.
  platform_.ShowErrorBox("Jacassine",
                         "Ne peut \xE9"
                         "crire dans <b>x</b>.");
  EXPECT_GE(ticks_meanwhile, 3) << "timers go on ticking while the box is open";
}

TEST_F(QtPlatformTest, ExecutablePathIsThisProgram) {
  EXPECT_EQ(platform_.ExecutablePath(),
            QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
  EXPECT_TRUE(platform_.ExecutablePath().ends_with("/qt_platform_tests"));
}

TEST_F(QtPlatformTest, LoopWithoutAWindowReturnsAtOnce) {
  testing::RecordingSink sink;
  platform_.RunLoop(sink);
  EXPECT_TRUE(sink.inputs.empty());
}

}  // namespace
}  // namespace jacassine::platform::qt
