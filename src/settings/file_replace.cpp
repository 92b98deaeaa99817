/*
 * Reads a whole file under a size cap, and replaces a file by filling a temporary one beside it
 * and moving that over the old name. Both platforms refuse a read-only target or a folder first,
 * then write, flush and move in that order, since the move is what makes the new bytes visible. On
 * Windows ReplaceFileContents hands ReplaceFileBy a callback that writes the temporary; elsewhere
 * it carries out each step itself.
 */
#include "settings/file_replace.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace jacassine::settings {
namespace {

// A name beside `path` that no other writer uses: the process number and a counter.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
#ifdef _WIN32
  unsigned long process = GetCurrentProcessId();
#else
  unsigned long process = static_cast<unsigned long>(getpid());
#endif
  // In process 812, the third call for "a.ini" gives "a.ini.tmp812-2". The atomic counter keeps
  // two threads of one process apart.
  return path + ".tmp" + std::to_string(process) + "-" + std::to_string(counter++);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // A FIFO would block the open, a device never end: the open does not wait, and only a regular
  // file of at most kMaxSettingsFileBytes is read.
#ifdef _WIN32
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  struct _stat64 status {};
  const bool regular = _fstat64(_fileno(file), &status) == 0 &&
                       (status.st_mode & _S_IFMT) == _S_IFREG &&
                       status.st_size <= static_cast<long long>(kMaxSettingsFileBytes);
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  // The checks are made on the open descriptor, not on the path, so what is tested is what is read
  // even if the name changes hands meanwhile.
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                       status.st_size <= static_cast<off_t>(kMaxSettingsFileBytes);
  // Once fdopen succeeds the stream owns the descriptor and fclose closes both; until then it has
  // to be closed by hand.
  std::FILE* file = regular ? ::fdopen(fd, "rb") : nullptr;
  if (!file) {
    ::close(fd);
    return std::nullopt;
  }
#endif
  std::string text;
  char buffer[8192];
  bool failed = !regular;
  while (!failed) {
    std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    text.append(buffer, got);
    failed = text.size() > kMaxSettingsFileBytes;  // it grew while being read
    // A short count means end of file or an error, and only ferror tells them apart. An empty file
    // therefore gives an empty string, not nullopt.
    if (got < sizeof buffer) {
      failed = failed || std::ferror(file) != 0;
      break;
    }
  }
  std::fclose(file);
  if (failed) return std::nullopt;
  return text;
}

// The link itself is examined, not its target, so a dangling symbolic link counts as present.
bool PathExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
             std::filesystem::file_type::not_found &&
         !error;
}

#ifdef _WIN32

bool ReplaceFileBy(const std::string& path, const std::function<bool(const std::string&)>& fill) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so it is ruled out before the mask; otherwise a
  // missing file would look like a read-only folder.
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
    return false;
  std::string temporary = TemporaryName(path);
  bool ok = fill(temporary) && MoveFileExA(temporary.c_str(), path.c_str(),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileA(temporary.c_str());
  return ok;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
  return ReplaceFileBy(path, [bytes](const std::string& temporary) {
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A size beyond 32 bits is cut by the cast, and the comparison with the full size then turns
    // it into a failure.
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && FlushFileBuffers(file);
    // Closing comes first in the expression so that it also happens after a failed write; the
    // unshared handle must be gone before the file can be moved.
    return CloseHandle(file) && ok;
  });
}

#else

bool ReplaceFileContents(const std::string& link_or_path, std::string_view bytes) {
  // A settings file that is a symbolic link stays one: the file it names is replaced.
  std::string path = link_or_path;
  std::error_code error;
  if (std::filesystem::symlink_status(link_or_path, error).type() ==
      std::filesystem::file_type::symlink) {
    path = std::filesystem::canonical(link_or_path, error).string();
    if (error) return false;  // a dangling link: nothing sound to replace
  }
  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0;
  // The mode bits are tested as well as access(), which grants the superuser writing even when no
  // write bit is set.
  if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                 ::access(path.c_str(), W_OK) != 0))
    return false;
  // Built from the resolved path, so the temporary is in the target's own folder: rename cannot
  // cross file systems.
  std::string temporary = TemporaryName(path);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // The mode given to open is reduced by the umask, so the old permissions are set explicitly. The
  // mask drops the file type: 0100640 becomes 0640.
  bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
  // write may take only part of the bytes, or be interrupted by a signal (EINTR); both continue
  // from `done`.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0)
      done += static_cast<std::size_t>(n);
    else if (errno != EINTR)
      ok = false;
  }
  // Flushed before the rename, or a crash could leave the new name on incomplete contents.
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself lives in the folder: flush it too, so it survives a crash.
  std::string folder = std::filesystem::path(path).parent_path().string();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // A failed folder flush is not reported: the replacement has already happened, and false would
  // tell the caller that nothing changed.
  return true;
}

#endif

}  // namespace jacassine::settings
