// A save is whole: the keys of one save land together or not at all, whatever runs beside it.
// Real files, real threads and processes; each attack through every store of the platform.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "settings/file_replace.hpp"
#include "settings/ini_text.hpp"
#include "settings/settings.hpp"
#include "settings/stores.hpp"
#include "settings/write_error.hpp"
#include "support/temp_dir.hpp"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace jacassine::settings {
namespace {

using testing::Store;
using testing::TempDir;

// What the user wrote beside the settings, which every save keeps.
constexpr std::string_view kUsersOwn =
    "; mes r\xE9glages\r\n[Autre]\r\ncl\xE9=garde\r\n[Tirage]\r\n; toutes les 3 s\r\n"
    "Intervalle=3000\r\n";

// Every key of a set carries the same digit, so a mixed file shows at once.
Settings Set(int digit) {
  Settings s;
  s.Interval = static_cast<std::uint16_t>(1111 * digit);
  s.FontColor = digit;
  s.FontSize = digit;
  s.FontName = std::string(static_cast<std::size_t>(digit) * 40, static_cast<char>('0' + digit));
  s.Idle = {digit % 2 == 1, digit};
  return s;
}

// The digit of the one whole set `text` holds (0 for the file before any save), or -1.
int WholeSetIn(const std::string& text) {
  auto value = [&](const char* section, const char* key) {
    return FindIniValue(text, section, key).value_or("?");
  };
  if (FindIniValue(text, "Autre", "cl\xE9") != "garde" ||
      text.find("; toutes les 3 s") == std::string::npos)
    return -1;
  if (value("Tirage", "Intervalle") == "3000" && value("Police", "nom") == "?") return 0;
  for (int digit : {1, 2}) {
    const Settings s = Set(digit);
    if (value("Tirage", "Intervalle") == std::to_string(s.Interval) &&
        value("Police", "couleur") == std::to_string(digit) &&
        value("Police", "taille") == std::to_string(digit) &&
        value("Police", "nom") == s.FontName &&
        value("Veille", "actif") == (digit == 1 ? "1" : "0") &&
        value("Veille", "minutes") == std::to_string(digit))
      return digit;
  }
  return -1;
}

[[maybe_unused]] bool Same(const Settings& a, const Settings& b) {
  return a.Interval == b.Interval && a.FontColor == b.FontColor && a.FontSize == b.FontSize &&
         a.FontName == b.FontName && a.Idle.On == b.Idle.On && a.Idle.Minutes == b.Idle.Minutes;
}

// Whether `loaded` is the file before any save, or one whole set.
[[maybe_unused]] bool IsWholeSet(const Settings& loaded) {
  Settings before;
  before.Interval = 3000;
  return Same(loaded, before) || Same(loaded, Set(1)) || Same(loaded, Set(2));
}

std::size_t FilesIn(const TempDir& dir) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

class WholeSave : public ::testing::TestWithParam<Store> {};

TEST_P(WholeSave, TwoDialogsSavingAtOnceLeaveOneWholeSetAtEveryMoment) {
  TempDir dir;
  const std::string path = dir.Write("jacassine.ini", kUsersOwn);
  constexpr int kSaves = 60;
  std::atomic<int> writing{2};
  std::atomic<int> saved{0};
  std::atomic<int> refused{0};
  auto dialog = [&](int digit) {
    for (int i = 0; i < kSaves; ++i) {
      try {
        SaveSettingsTo(Set(digit), *testing::MakeStore(GetParam(), path),
                       SavedKeys::kWithIdleStart);
        ++saved;
      } catch (const WriteError&) {
        ++refused;
      }
    }
    --writing;
  };
  std::thread one(dialog, 1);
  std::thread two(dialog, 2);
  std::vector<std::string> mixed;
  int reads = 0;
  while (writing > 0 || reads == 0) {
    if (std::optional<std::string> text = ReadWholeFile(path)) {
      ++reads;
      if (WholeSetIn(*text) < 0 && mixed.size() < 3) mixed.push_back(*text);
    }
#ifndef _WIN32
    // A saver starting meanwhile loads one whole set too. (Windows' profile functions read each
    // key on its own.)
    const Settings loaded = LoadSettings(path);
    if (!IsWholeSet(loaded) && mixed.size() < 3)
      mixed.push_back("loaded " + std::to_string(loaded.Interval) + " " + loaded.FontName);
#endif
  }
  one.join();
  two.join();
  EXPECT_TRUE(mixed.empty()) << mixed.front();
#ifdef _WIN32
  // Windows may refuse to replace a file another program has open: that save is refused whole,
  // and its dialog says so.
  EXPECT_GT(saved.load(), 0);
#else
  EXPECT_EQ(refused.load(), 0);
  EXPECT_EQ(saved.load(), 2 * kSaves);
#endif
  const std::optional<std::string> last = ReadWholeFile(path);
  ASSERT_TRUE(last);
  EXPECT_GT(WholeSetIn(*last), 0) << *last;
  EXPECT_EQ(FilesIn(dir), 1u);  // no copy left behind
}

INSTANTIATE_TEST_SUITE_P(Stores, WholeSave, ::testing::ValuesIn(testing::AllStores()),
                         [](const auto& p) { return testing::StoreName(p.param); });

#ifndef _WIN32
// A disk that fills during the save: the new file cannot be written whole. The old file stays as
// it was, nothing is left beside it, and the error names the file.
TEST(WholeSaveOnAFullDisk, LeavesTheOldFileAndReportsTheError) {
  TempDir dir;
  const std::string path = dir.Write("jacassine.ini", kUsersOwn);
  TempDir scratch;
  const std::string copy = scratch.Write("jacassine.ini", kUsersOwn);
  SaveSettings(Set(2), copy, SavedKeys::kWithIdleStart);
  const rlim_t saved_size = TempDir::Read(copy).size();
  struct Case {
    const char* label;
    rlim_t room;  // the largest file the save may write, in bytes
  };
  const Case cases[] = {
      {"no room at all", 0},
      {"room for the old file only", kUsersOwn.size()},
      {"room for all but the last byte", saved_size - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The process that saves meets the limit as it would a full disk (EFBIG for ENOSPC).
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{c.room, c.room};
      setrlimit(RLIMIT_FSIZE, &limit);
      try {
        SaveSettings(Set(2), path, SavedKeys::kWithIdleStart);
      } catch (const WriteError& error) {
        _exit(std::string(error.what()) ==
                      "Ne peut \xE9"
                      "crire dans " +
                          path
                  ? 0
                  : 3);
      }
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved anyway, 3: another message";
    EXPECT_EQ(TempDir::Read(path), kUsersOwn);
    EXPECT_EQ(FilesIn(dir), 1u);
  }
}
#endif

}  // namespace
}  // namespace jacassine::settings
