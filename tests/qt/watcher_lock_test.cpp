// One idle watcher a display: the lock in the user's runtime folder, else in a folder of the user's
// alone, never in one that others can reach.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "frontends/qt/idle/watcher_lock.hpp"
#include "qt_fixture.hpp"

namespace jacassine::platform::qt::idle {
namespace {

namespace fs = std::filesystem;
using Result = WatcherLock::Result;

class WatcherLockTest : public testing::QtTest {
 protected:
  WatcherLockTest() {
    chmod(Runtime().path().c_str(), 0700);
    qputenv("TMPDIR", QByteArray::fromStdString(temporary_.path().string()));
  }
  ~WatcherLockTest() override { qunsetenv("TMPDIR"); }
  fs::path Fallback() const {
    return temporary_.path() / ("jacassine-" + std::to_string(getuid()));
  }

 private:
  testing::TempDir temporary_;
};

TEST_F(WatcherLockTest, OneWatcherADisplayAndNoFileLeftAfter) {
  std::string path;
  {
    WatcherLock first;
    ASSERT_EQ(first.Take(":5"), Result::kTaken) << first.Error();
    path = first.Path();
    EXPECT_EQ(path, (Runtime().path() / "jacassine-idle-:5.lock").string());
    WatcherLock second;
    EXPECT_EQ(second.Take(":5.0"), Result::kHeld) << "the same server with its screen number";
    WatcherLock other;
    EXPECT_EQ(other.Take(":6"), Result::kTaken);
    WatcherLock wayland;
    EXPECT_EQ(wayland.Take("/run/user/1000/wayland-1"), Result::kTaken);
    EXPECT_EQ(fs::path(wayland.Path()).parent_path(), Runtime().path()) << "no / in its name";
  }
  EXPECT_FALSE(fs::exists(path));
  WatcherLock again;
  EXPECT_EQ(again.Take(":5"), Result::kTaken);
}

TEST_F(WatcherLockTest, WithoutAPrivateRuntimeFolderAFolderOfTheUsersAlone) {
  // A runtime folder that others may enter is passed over, like none at all.
  chmod(Runtime().path().c_str(), 0755);
  {
    WatcherLock lock;
    ASSERT_EQ(lock.Take(":5"), Result::kTaken) << lock.Error();
    EXPECT_EQ(fs::path(lock.Path()).parent_path(), Fallback());
    struct stat info {};
    ASSERT_EQ(stat(Fallback().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  // That folder opened to others, or a link put in its place: no lock there.
  chmod(Fallback().c_str(), 0777);
  WatcherLock opened;
  EXPECT_EQ(opened.Take(":5"), Result::kFailed);
  EXPECT_NE(opened.Error().find("0700"), std::string::npos) << opened.Error();
  fs::remove_all(Fallback());
  fs::create_directory(Runtime().path() / "elsewhere");
  fs::create_directory_symlink(Runtime().path() / "elsewhere", Fallback());
  chmod((Runtime().path() / "elsewhere").c_str(), 0700);
  WatcherLock linked;
  EXPECT_EQ(linked.Take(":5"), Result::kFailed);
}

}  // namespace
}  // namespace jacassine::platform::qt::idle
