// Settings files a user might have: loading always gives usable settings, and a save that cannot
// be done says "Ne peut écrire dans <path>" and leaves what is there as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/random.hpp"
#include "settings/settings.hpp"
#include "settings/write_error.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::settings {
namespace {

namespace fs = std::filesystem;
using jacassine::testing::TempDir;

bool IsDefault(const Settings& s) {
  const Settings defaults;
  return s.Interval == defaults.Interval && s.FontColor == defaults.FontColor &&
         s.FontSize == defaults.FontSize && s.FontName == defaults.FontName;
}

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
  try {
    SaveSettings(Changed(), path);
    ADD_FAILURE() << "saved into " << path;
  } catch (const WriteError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Ne peut \xE9"
              "crire dans " +
                  path);
  }
}

TEST(BadSettings, AOneMegabyteValueReadsAsTheDefaultOrCutTo1023) {
  TempDir dir;
  const std::string big(1u << 20, '7');
  const std::string path = dir.Write(
      "jacassine.ini", "[Tirage]\r\nIntervalle=" + big + "\r\n[Police]\r\nnom=" + big + "\r\n");
  Settings loaded = LoadSettings(path);
  EXPECT_EQ(loaded.Interval, 4000);  // does not fit in 32 bits: the default
  EXPECT_EQ(loaded.FontName, std::string(1023, '7'));

  SaveSettings(Changed(), path);
  Settings read = LoadSettings(path);
  EXPECT_EQ(read.Interval, 7000);
  EXPECT_EQ(read.FontName, "Courier New");
}

TEST(BadSettings, AFolderInPlaceOfTheFile) {
  TempDir dir;
  const std::string path = (dir.path() / "jacassine.ini").string();
  fs::create_directory(path);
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
  ASSERT_EQ(chmod(path.c_str(), 0200), 0);
  EXPECT_TRUE(IsDefault(LoadSettings(path)));
  ExpectSaveRefused(path);
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(TempDir::Read(path), content);
}

TEST(BadSettings, AMissingFolder) {
  TempDir dir;
  const std::string path = (dir.path() / "absent" / "jacassine.ini").string();
  EXPECT_TRUE(IsDefault(LoadSettings(path)));
  ExpectSaveRefused(path);
  EXPECT_FALSE(fs::exists(dir.path() / "absent"));
}

TEST(BadSettings, AFileOfJunkGivesDefaultsAndKeepsItsBytesWhenSaved) {
  TempDir dir;
  base::Prng random(99);
  std::string junk;
  for (int i = 0; i < 65536; ++i) junk += static_cast<char>(random.Random(256));
  const std::string path = dir.Write("jacassine.ini", junk);
  EXPECT_TRUE(IsDefault(LoadSettings(path)));

  SaveSettings(Changed(), path);
  Settings read = LoadSettings(path);
  EXPECT_EQ(read.Interval, 7000);
  EXPECT_EQ(read.FontColor, 0x00FF00);
  EXPECT_EQ(read.FontSize, 33);
  EXPECT_EQ(read.FontName, "Courier New");
  EXPECT_EQ(TempDir::Read(path).substr(0, junk.size()), junk);  // the new keys come after it
}

}  // namespace
}  // namespace jacassine::settings
