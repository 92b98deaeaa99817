// The single-instance socket: one recall per request, nothing for anything else, a dead saver's
// socket taken over, a live one left alone.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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
  // Keyed to the display: Qt's platform name, for a platform with no display of its own.
  EXPECT_TRUE(name.endsWith(QStringLiteral("/ma jacassine-") + QString::number(getuid()) +
                            QStringLiteral("-offscreen")))
      << name.toStdString();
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
  EXPECT_FALSE(second.Claim());
  EXPECT_TRUE(second.HeldElsewhere());
  EXPECT_FALSE(second.Listen());
  ASSERT_TRUE(SendRecall());
  EXPECT_TRUE(testing::ProcessUntil([&] { return recalls_ == 1; }));
  EXPECT_EQ(second_recalls, 0);
}

// A start while another has the display but does not listen yet (it is showing its window) ends:
// SendRecall says a saver runs, after waiting for it to listen.
TEST_F(RecallChannelTest, ADisplayClaimedButNotListeningEndsLaterStarts) {
  ASSERT_TRUE(server_.Claim());
  QElapsedTimer took;
  took.start();
  EXPECT_TRUE(SendRecall());
  EXPECT_GE(took.elapsed(), RecallServer::kClaimWaitMs - 100);
  EXPECT_EQ(recalls_, 0);
}

// A client that keeps writing is read no further than the request's length: what it sends stays
// in the system's socket buffers, which fill and stop it.
TEST_F(RecallChannelTest, WhatAClientPushesIsNotReadPastTheRequest) {
  ASSERT_TRUE(server_.Listen());
  const QByteArray path = QFile::encodeName(RecallSocketName());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string chunk(64 * 1024, 'x');
  std::size_t pushed = 0;
  constexpr std::size_t kLimit = 64u << 20;
  QElapsedTimer refused;
  refused.start();
  while (pushed < kLimit && refused.elapsed() < 300) {
    const ssize_t sent = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      pushed += static_cast<std::size_t>(sent);
      refused.restart();
    }
    QCoreApplication::processEvents();
  }
  close(fd);
  EXPECT_LT(pushed, 8u << 20) << "the saver read what the client pushed";
  EXPECT_EQ(recalls_, 0);
}

// Without a runtime folder, the socket lives in a folder of the user's own in the temporary
// folder, made with mode 0700; when that path is not a folder of the user's alone, in the user's
// cache folder instead, with the same checks.
TEST(RecallFolder, WithoutARuntimeFolderAFolderOfTheUsersOwn) {
  testing::TempDir temporary;
  testing::TempDir home;
  qunsetenv("XDG_RUNTIME_DIR");
  qunsetenv("XDG_CACHE_HOME");
  qputenv("TMPDIR", QByteArray::fromStdString(temporary.path().string()));
  const QByteArray old_home = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  const std::string own = (temporary.path() / ("jacassine-" + std::to_string(getuid()))).string();
  const std::string cache = (home.path() / ".cache" / "jacassine").string();
  EXPECT_EQ(RecallFolder().toStdString(), own);
  struct stat info {};
  ASSERT_EQ(lstat(own.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(RecallSocketName().startsWith(QString::fromStdString(own + "/")));

  testing::TempDir elsewhere;
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a folder others may enter",
       [](const std::string& path) {
         ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
         ASSERT_EQ(chmod(path.c_str(), 0755), 0);
       }},
      {"a symbolic link to a folder of ours",
       [&](const std::string& path) {
         ASSERT_EQ(symlink(elsewhere.path().c_str(), path.c_str()), 0);
       }},
      {"a file", [](const std::string& path) { std::ofstream(path) << "x"; }},
      {"another user's folder",
       [](const std::string& path) {
         ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
         ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
       }},
  };
  for (const Case& c : cases) {
    // Giving a folder away takes the administrator.
    if (std::string(c.what) == "another user's folder" && getuid() != 0) continue;
    std::filesystem::remove_all(own);
    std::filesystem::remove_all(cache);
    c.make(own);
    EXPECT_EQ(RecallFolder().toStdString(), cache) << c.what;
    std::filesystem::remove_all(cache);
    c.make(cache);
    EXPECT_TRUE(RecallFolder().isEmpty()) << c.what;
    EXPECT_TRUE(RecallSocketName().isEmpty()) << c.what;
    RecallServer server([] {});
    EXPECT_FALSE(server.Claim()) << c.what;
    EXPECT_FALSE(server.HeldElsewhere()) << c.what << ": the saver runs all the same";
  }
  qunsetenv("TMPDIR");
  qputenv("HOME", old_home);
}

}  // namespace
}  // namespace jacassine::platform::qt
