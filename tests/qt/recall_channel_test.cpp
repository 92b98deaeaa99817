// The single-instance socket: one recall per request, nothing for anything else, a dead saver's
// socket taken over, a live one left alone.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <cstring>

#include "frontends/qt/recall_channel.hpp"
#include "qt_fixture.hpp"

namespace jacassine::platform::qt {
namespace {

class RecallChannelTest : public testing::QtTest {
 protected:
  int recalls_ = 0;
  RecallServer server_{[this] { ++recalls_; }};
};

TEST_F(RecallChannelTest, SocketIsTheUsersOwnInTheRuntimeFolder) {
  const QString name = RecallSocketName();
  EXPECT_TRUE(name.startsWith(QString::fromStdString(Runtime().path().string())));
  EXPECT_TRUE(name.endsWith(QStringLiteral("/ma jacassine-") + QString::number(getuid())));
  ASSERT_TRUE(server_.Listen());
  struct stat info {};
  ASSERT_EQ(stat(QFile::encodeName(name).constData(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 077, 0u) << "no access for group or others";
}

TEST_F(RecallChannelTest, NobodyToRecallWithoutARunningSaver) { EXPECT_FALSE(SendRecall()); }

TEST_F(RecallChannelTest, EachRequestRecallsOnce) {
  ASSERT_TRUE(server_.Listen());
  ASSERT_TRUE(SendRecall());
  ASSERT_TRUE(SendRecall());
  EXPECT_TRUE(testing::ProcessUntil([&] { return recalls_ == 2; }));
}

TEST_F(RecallChannelTest, AnythingElseIsIgnored) {
  ASSERT_TRUE(server_.Listen());
  for (const QByteArray& message :
       {QByteArray("hello\n"), QByteArray("jacassine WM_RECALL 0x1400\nmore"),
        QByteArray("jacassine WM_RECALL"), QByteArray()}) {
    QLocalSocket socket;
    socket.connectToServer(RecallSocketName());
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(message);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
  }
  testing::ProcessUntil([] { return false; }, 300);
  EXPECT_EQ(recalls_, 0);
  ASSERT_TRUE(SendRecall());
  EXPECT_TRUE(testing::ProcessUntil([&] { return recalls_ == 1; }));
}

TEST_F(RecallChannelTest, ADeadSaversSocketIsTakenOver) {
  // A socket file nobody listens on, as a crash leaves it.
  const QByteArray path = QFile::encodeName(RecallSocketName());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
  ASSERT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(path)));

  EXPECT_FALSE(SendRecall());
  ASSERT_TRUE(server_.Listen());
  ASSERT_TRUE(SendRecall());
  EXPECT_TRUE(testing::ProcessUntil([&] { return recalls_ == 1; }));
}

TEST_F(RecallChannelTest, ALiveSaversSocketIsLeftAlone) {
  ASSERT_TRUE(server_.Listen());
  int second_recalls = 0;
  RecallServer second([&] { ++second_recalls; });
  EXPECT_FALSE(second.Listen());
  ASSERT_TRUE(SendRecall());
  EXPECT_TRUE(testing::ProcessUntil([&] { return recalls_ == 1; }));
  EXPECT_EQ(second_recalls, 0);
}

}  // namespace
}  // namespace jacassine::platform::qt
