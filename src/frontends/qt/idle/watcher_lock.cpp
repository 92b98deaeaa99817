#include "frontends/qt/idle/watcher_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace jacassine::platform::qt::idle {
namespace {

// A folder of the user's alone: owned by the user, mode 0700, not a link.
bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 077) == 0;
}

std::string LockFolder(std::string& error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/' && IsPrivateFolder(runtime)) return runtime;
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = (temporary != nullptr && *temporary == '/') ? temporary : "/tmp";
  folder += "/jacassine-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = folder + " : " + std::strerror(errno);
    return {};
  }
  // Made by someone else, or opened to others: not a place for our lock.
  if (!IsPrivateFolder(folder)) {
    error = folder + " n'est pas un dossier \u00e0 vous seul (0700)";
    return {};
  }
  return folder;
}

// The display's name as a file name: "/" and other odd bytes become "_". An X display's screen
// number goes (":0.0" and ":0" are one server).
std::string FileNamePart(std::string display) {
  const std::size_t colon = display.rfind(':');
  const std::size_t dot = display.rfind('.');
  if (colon != std::string::npos && dot != std::string::npos && dot > colon &&
      display.find_first_not_of("0123456789", dot + 1) == std::string::npos) {
    display.resize(dot);
  }
  std::string part;
  for (char c : display) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == ':';
    part += plain ? c : '_';
  }
  return part;
}

}  // namespace

WatcherLock::~WatcherLock() {
  if (fd_ < 0) return;
  // Removed while held, so that a watcher that opens it next makes a new one (see Take).
  unlink(path_.c_str());
  close(fd_);
}

WatcherLock::Result WatcherLock::Take(const std::string& display) {
  const std::string folder = LockFolder(error_);
  if (folder.empty()) return Result::kFailed;
  path_ = folder + "/jacassine-idle-" + FileNamePart(display) + ".lock";
  for (;;) {
    const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      error_ = path_ + " : " + std::strerror(errno);
      return Result::kFailed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      if (errno == EWOULDBLOCK) return Result::kHeld;
      error_ = path_ + " : " + std::strerror(errno);
      return Result::kFailed;
    }
    // The lock of a file that the watcher before removed as it ended counts for nothing: start
    // again with the file now at that path.
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) == 0 && stat(path_.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev) {
      fd_ = fd;
      return Result::kTaken;
    }
    close(fd);
  }
}

}  // namespace jacassine::platform::qt::idle
