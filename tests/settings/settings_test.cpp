#include "settings/settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ini_store.hpp"
#include "settings/write_error.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::settings {
namespace {

using testing::TempDir;

// Through the platform's own store, as the saver and the dialog use it.
TEST(Settings, NoFileGivesTheDefaults) {
  TempDir dir;
  Settings s = LoadSettings((dir.path() / "jacassine.ini").string());
  EXPECT_EQ(s.Interval, 4000);
  EXPECT_EQ(s.FontColor, 255);
  EXPECT_EQ(s.FontSize, 20);
  EXPECT_EQ(s.FontName, "Arial");
}

TEST(Settings, SavedValuesReadBackIncludingNegativeAndEmpty) {
  TempDir dir;
  std::string path = (dir.path() / "jacassine.ini").string();
  Settings s;
  s.Interval = 65535;
  s.FontColor = -5;
  s.FontSize = -12;
  s.FontName = "\xC9l\xE9gante";
  SaveSettings(s, path);
  Settings back = LoadSettings(path);
  EXPECT_EQ(back.Interval, 65535);
  EXPECT_EQ(back.FontColor, -5);
  EXPECT_EQ(back.FontSize, -12);
  EXPECT_EQ(back.FontName, "\xC9l\xE9gante");

  s.FontName = "";
  SaveSettings(s, path);
  EXPECT_EQ(LoadSettings(path).FontName, "");
  EXPECT_NE(TempDir::Read(path).find("nom=\r\n"), std::string::npos);
}

TEST(Settings, AsRunTheIntervalIsInWholeSecondsUpTo65AndBelowASecondAsItIs) {
  TempDir dir;
  struct Case {
    int in_file;
    int run;
  };
  const Case cases[] = {{0, 0},       {1, 1},       {999, 999},     {1000, 1000},
                        {1999, 1000}, {4500, 4000}, {64999, 64000}, {65535, 65000}};
  for (const Case& c : cases) {
    std::string path =
        dir.Write("jacassine.ini", "[Tirage]\r\nIntervalle=" + std::to_string(c.in_file) + "\r\n");
    EXPECT_EQ(LoadRunSettings(path).Interval, c.run) << c.in_file;
    EXPECT_EQ(LoadSettings(path).Interval, c.in_file) << c.in_file;
  }
}

TEST(Settings, IntervalOf65536ReadsAsZeroAndSavesAsZero) {
  TempDir dir;
  std::string path = dir.Write("jacassine.ini", "[Tirage]\r\nIntervalle=65536\r\n");
  Settings s = LoadSettings(path);
  EXPECT_EQ(s.Interval, 0);
  SaveSettings(s, path);
  EXPECT_EQ(TempDir::Read(path),
            "[Tirage]\r\nIntervalle=0\r\n[Police]\r\ncouleur=255\r\ntaille=20\r\nnom=Arial\r\n");
}

// Records each write and refuses the one named, as a file that fails half-way would.
class ScriptedStore : public IniStore {
 public:
  explicit ScriptedStore(std::string failing_key) : failing_key_(std::move(failing_key)) {}
  std::string ReadString(const std::string&, const std::string&,
                         const std::string& fallback) override {
    return fallback;
  }
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override {
    if (key == failing_key_) throw WriteError("C:\\jacassine.ini");
    writes.push_back(section + "/" + key + "=" + value);
  }
  std::vector<std::string> writes;

 private:
  std::string failing_key_;
};

TEST(Settings, SaveWritesInOrderAndStopsAtTheFailingKey) {
  Settings s;
  s.Interval = 464;
  s.FontColor = -1;
  s.FontSize = 9;
  s.FontName = "Tahoma";
  ScriptedStore all("");
  SaveSettingsTo(s, all);
  EXPECT_EQ(all.writes, (std::vector<std::string>{"Tirage/Intervalle=464", "Police/couleur=-1",
                                                  "Police/taille=9", "Police/nom=Tahoma"}));
  ScriptedStore failing("taille");
  EXPECT_THROW(SaveSettingsTo(s, failing), WriteError);
  EXPECT_EQ(failing.writes,
            (std::vector<std::string>{"Tirage/Intervalle=464", "Police/couleur=-1"}));
}

}  // namespace
}  // namespace jacassine::settings
