/*
 * Checks how settings pass between memory and INI text: defaults, limits and fallbacks on the way
 * in, key order and grouping on the way out. Where a file is needed, a test works in its own
 * TempDir and either saves the file or writes its text directly before loading it. One test uses a
 * store that keeps its writes in memory, since a finished file cannot show how many writes made
 * it.
 */
#include "settings/settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ini_store.hpp"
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
  // The largest interval that survives a round trip; 65536 already comes back as 0.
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
  // An empty name that is present in the file must not fall back to Arial, the default for a
  // missing one.
  EXPECT_EQ(LoadSettings(path).FontName, "");
  EXPECT_NE(TempDir::Read(path).find("nom=\r\n"), std::string::npos);
}

TEST(Settings, AsRunTheIntervalIsInWholeSecondsUpTo65AndBelowASecondAsItIs) {
  TempDir dir;
  struct Case {
    int in_file;
    int run;
  };
  // From 1000 up the run value drops the part below a second, so 4500 runs as 4000; 999 stays 999
  // rather than becoming 0.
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
  // The 0 that was read replaces 65536 in the file, and the save adds the [Police] keys with their
  // defaults.
  EXPECT_EQ(TempDir::Read(path),
            "[Tirage]\r\nIntervalle=0\r\n[Police]\r\ncouleur=255\r\ntaille=20\r\nnom=Arial\r\n");
}

// Records each write, as one list of keys.
class RecordingStore : public IniStore {
 public:
  std::string ReadString(const std::string&, const std::string&,
                         const std::string& fallback) override {
    return fallback;
  }
  // Each call adds one list to the record, so a save split over several calls would show as
  // several lists.
  void WriteStrings(const std::vector<IniEntry>& entries) override {
    std::vector<std::string> keys;
    for (const IniEntry& e : entries) keys.push_back(e.section + "/" + e.key + "=" + e.value);
    writes.push_back(keys);
  }
  std::vector<std::vector<std::string>> writes;
};

TEST(Settings, ASaveIsOneWriteOfTheKeysInOrderTheIdleStartOnlyWhenAsked) {
  Settings s;
  s.Interval = 464;
  s.FontColor = -1;
  s.FontSize = 9;
  s.FontName = "Tahoma";
  // Idle start is on for both saves, so its absence from the first comes from the missing
  // argument, not from its value.
  s.Idle = {true, 25};
  const std::vector<std::string> four = {"Tirage/Intervalle=464", "Police/couleur=-1",
                                         "Police/taille=9", "Police/nom=Tahoma"};
  RecordingStore store;
  SaveSettingsTo(s, store);
  std::vector<std::string> six = four;
  six.insert(six.end(), {"Veille/actif=1", "Veille/minutes=25"});
  SaveSettingsTo(s, store, SavedKeys::kWithIdleStart);
  EXPECT_EQ(store.writes, (std::vector<std::vector<std::string>>{four, six}));
}

TEST(Settings, TheIdleStartReadsItsDefaultsForAnythingButItsOwnValues) {
  TempDir dir;
  struct Case {
    const char* actif;
    const char* minutes;
    bool on;
    int read_minutes;
  };
  // Only a number equal to 1 turns it on, "$1" included. Minutes must lie in 1 to 1440, otherwise
  // 10 is read. The two keys fall back separately: "1" with "-5" gives on and 10.
  const Case cases[] = {
      {"1", "25", true, 25},    {"0", "1440", false, 1440}, {"1", "1", true, 1},
      {"2", "0", false, 10},    {"oui", "1441", false, 10}, {"-1", "dix", false, 10},
      {"$1", "0x1E", true, 30}, {"", "", false, 10},        {"1", "-5", true, 10},
  };
  for (const Case& c : cases) {
    std::string path = dir.Write("jacassine.ini", std::string("[Veille]\r\nactif=") + c.actif +
                                                      "\r\nminutes=" + c.minutes + "\r\n");
    const IdleStart idle = LoadSettings(path).Idle;
    EXPECT_EQ(idle.On, c.on) << c.actif;
    EXPECT_EQ(idle.Minutes, c.read_minutes) << c.minutes;
  }
  EXPECT_FALSE(LoadSettings((dir.path() / "absent.ini").string()).Idle.On);
}

}  // namespace
}  // namespace jacassine::settings
