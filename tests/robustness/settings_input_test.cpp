// Settings files a user might have: loading always gives usable settings, and a save that cannot
// be done says "Ne peut écrire dans <path>" and leaves what is there as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "base/random.hpp"
#include "settings/file_replace.hpp"
#include "settings/settings.hpp"
#include "settings/write_error.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::settings {
namespace {

namespace fs = std::filesystem;
using jacassine::testing::TempDir;

// Compares field by field with a freshly built Settings, so the check follows whatever the
// defaults are. A field added to Settings goes unchecked until it is added here too.
bool IsDefault(const Settings& s) {
  const Settings defaults;
  return s.Interval == defaults.Interval && s.FontColor == defaults.FontColor &&
         s.FontSize == defaults.FontSize && s.FontName == defaults.FontName;
}

// Every value differs from its default, so a test that reads these back knows they came from the
// file and not from a fallback.
Settings Changed() {
  Settings s;
  s.Interval = 7000;
  s.FontColor = 0x00FF00;
  s.FontSize = 33;
  s.FontName = "Courier New";
  return s;
}

// Saving into `path` fails with the system's message.
void ExpectSaveRefused(const std::string& path) {
  // Reaching the line after the save means no exception came, which is recorded as a failure. An
  // exception of another type is not caught here and fails the calling test.
  try {
    SaveSettings(Changed(), path);
    ADD_FAILURE() << "saved into " << path;
  } catch (const WriteError& e) {
    // The literal is split after \xE9 because a hex escape takes every hex digit that follows:
    // joined, the c of "crire" would become part of the escape.
    EXPECT_EQ(std::string(e.what()),
              "Ne peut \xE9"
              "crire dans " +
                  path);
  }
}

TEST(BadSettings, AHalfMegabyteValueReadsAsTheDefaultOrCutTo1023) {
  TempDir dir;
  // Two values of this length leave 128 bytes below the limit, and the section headers, key names
  // and line breaks need only 39 of them. The file is therefore accepted, and the lengths of the
  // values are what gets tested.
  const std::string big(kMaxSettingsFileBytes / 2 - 64, '7');  // two of them fit in the limit
  const std::string path = dir.Write(
      "jacassine.ini", "[Tirage]\r\nIntervalle=" + big + "\r\n[Police]\r\nnom=" + big + "\r\n");
  Settings loaded = LoadSettings(path);
  EXPECT_EQ(loaded.Interval, 4000);  // does not fit in 32 bits: the default
  EXPECT_EQ(loaded.FontName, std::string(1023, '7'));

  // The save has to replace both huge values. Keys merely added after the old ones would lose,
  // since the first of duplicate keys is the one read.
  SaveSettings(Changed(), path);
  Settings read = LoadSettings(path);
  EXPECT_EQ(read.Interval, 7000);
  EXPECT_EQ(read.FontName, "Courier New");
}

// Files that are no settings file: read at once as a missing one, and never replaced by a save.
struct RefusedSettingsFile {
  const char* what;
  // A function rather than a path, because the rows are built when the tests are registered,
  // before the test's temporary folder exists.
  std::function<std::string(const TempDir&)> make;  // the path to load and save
};

void PrintTo(const RefusedSettingsFile& c, std::ostream* os) { *os << c.what; }

class RefusedSettingsFiles : public ::testing::TestWithParam<RefusedSettingsFile> {};

// Loading runs on a second thread so that a read that never ends becomes a failure after 30
// seconds instead of a stuck test run.
TEST_P(RefusedSettingsFiles, GiveDefaultsAtOnceAndRefuseTheSave) {
  TempDir dir;
  const std::string path = GetParam().make(dir);
  // Capturing path by reference works because load is declared after it: the future is destroyed
  // first, and its destructor waits for the task.
  auto load = std::async(std::launch::async, [&path] { return IsDefault(LoadSettings(path)); });
  if (load.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // FAIL returns from the test, and the future's destructor would then wait for ever on a
    // blocked reader. With O_NONBLOCK this open fails at once if no reader is there, instead of
    // blocking in its turn.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);  // lets a reader blocked on a FIFO go
    if (fd >= 0) ::close(fd);
    FAIL() << "still reading after 30 s";
  }
  EXPECT_TRUE(load.get());
  ExpectSaveRefused(path);
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, RefusedSettingsFiles,
    ::testing::Values(RefusedSettingsFile{"a FIFO nobody writes to",
                                          [](const TempDir& dir) {
                                            const std::string path =
                                                (dir.path() / "jacassine.ini").string();
                                            // EXPECT and not ASSERT, since a fatal assertion needs
                                            // a function that returns void.
                                            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                            return path;
                                          }},
                      RefusedSettingsFile{"a link to /dev/zero",
                                          [](const TempDir& dir) {
                                            const auto path = dir.path() / "jacassine.ini";
                                            // The device reports a size of 0 but reading it never
                                            // reaches an end, so a check of the size alone would
                                            // not stop the load.
                                            fs::create_symlink("/dev/zero", path);
                                            return path.string();
                                          }},
                      RefusedSettingsFile{"one byte over the limit",
                                          [](const TempDir& dir) {
                                            const std::string path = dir.Write(
                                                "jacassine.ini", "[Tirage]\r\nIntervalle=5000\r\n");
                                            // The added bytes are zeros after a valid
                                            // Intervalle=5000. If the file were read after all,
                                            // the interval would differ from the default and the
                                            // test would notice.
                                            fs::resize_file(path, kMaxSettingsFileBytes + 1);
                                            return path;
                                          }}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(BadSettings, AFolderInPlaceOfTheFile) {
  TempDir dir;
  const std::string path = (dir.path() / "jacassine.ini").string();
  fs::create_directory(path);
  // The file inside shows that a refused save neither empties nor replaces the folder.
  dir.Write("jacassine.ini/inside", "kept");
  EXPECT_TRUE(IsDefault(LoadSettings(path)));
  ExpectSaveRefused(path);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(TempDir::Read(path + "/inside"), "kept");
}

TEST(BadSettings, AReadOnlyFileIsReadButNeverRewritten) {
  // The store refuses a file with no write permission bit, so this holds for root as well.
  TempDir dir;
  const std::string content = "[Tirage]\r\nIntervalle=5000\r\n";
  const std::string path = dir.Write("jacassine.ini", content);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(LoadSettings(path).Interval, 5000);
  ExpectSaveRefused(path);
  EXPECT_EQ(TempDir::Read(path), content);
}

TEST(BadSettings, AFileThatCannotBeReadGivesDefaultsAndIsNeverReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
  TempDir dir;
  const std::string content = "[Tirage]\r\nIntervalle=5000\r\n";
  const std::string path = dir.Write("jacassine.ini", content);
  // Write permission without read permission: a save that took the failed read for an empty file
  // could still write, and would lose the content.
  ASSERT_EQ(chmod(path.c_str(), 0200), 0);
  EXPECT_TRUE(IsDefault(LoadSettings(path)));
  ExpectSaveRefused(path);
  // Read permission has to come back before the test can compare the bytes.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(TempDir::Read(path), content);
}

TEST(BadSettings, AMissingFolder) {
  TempDir dir;
  const std::string path = (dir.path() / "absent" / "jacassine.ini").string();
  EXPECT_TRUE(IsDefault(LoadSettings(path)));
  ExpectSaveRefused(path);
  // A refused save must not create the missing folder along the way.
  EXPECT_FALSE(fs::exists(dir.path() / "absent"));
}

TEST(BadSettings, AFileOfJunkGivesDefaultsAndKeepsItsBytesWhenSaved) {
  TempDir dir;
  base::Prng random(99);
  std::string junk;
  // Any byte value can occur, including NUL, line breaks and brackets. The constant seed gives the
  // same junk on each run.
  for (int i = 0; i < 65536; ++i) junk += static_cast<char>(random.Random(256));
  const std::string path = dir.Write("jacassine.ini", junk);
  EXPECT_TRUE(IsDefault(LoadSettings(path)));

  SaveSettings(Changed(), path);
  // The new keys must be found again behind the junk, so the reader has to get through all of it
  // without stopping early.
  Settings read = LoadSettings(path);
  EXPECT_EQ(read.Interval, 7000);
  EXPECT_EQ(read.FontColor, 0x00FF00);
  EXPECT_EQ(read.FontSize, 33);
  EXPECT_EQ(read.FontName, "Courier New");
  EXPECT_EQ(TempDir::Read(path).substr(0, junk.size()), junk);  // the new keys come after it
}

}  // namespace
}  // namespace jacassine::settings
