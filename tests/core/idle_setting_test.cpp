/*
 * Checks the two sources of the idle delay: the [Veille] section of the settings file, in minutes,
 * and the --idle command line, in seconds. Both accept at most one day, 1440 minutes or 86400
 * seconds. Each parser reports bad input through an error string in its result, which is empty on
 * success.
 */
#include "idle/idle_setting.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ini_file.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::idle {
namespace {

using std::chrono::minutes;

TEST(IdleSetting, ReadFromItsSection) {
  struct Case {
    std::string ini;
    bool on;
    int minutes;
    std::string error;  // empty: none
  };
  // Missing keys mean off and 10 minutes. 1 and 1440 are the accepted limits, with 0 and 1441 just
  // outside them.
  const Case cases[] = {
      {"", false, 10, ""},
      {"[Tirage]\nIntervalle=4000\n", false, 10, ""},
      {"[Veille]\nactif=1\n", true, 10, ""},
      {"[Veille]\nactif=1\nminutes=1\n", true, 1, ""},
      {"[Veille]\nactif=1\nminutes=1440\n", true, 1440, ""},
      {"[Veille]\nactif=0\nminutes=25\n", false, 25, ""},
      {"[veille]\nACTIF=1\nminutes= 3\n", true, 3, ""},  // names and blanks as the other keys
      {"[Veille]\nactif=1\nminutes=0\n", true, 0, "[Veille] minutes=0 : "},
      {"[Veille]\nactif=1\nminutes=1441\n", true, 0, "[Veille] minutes=1441 : "},
      {"[Veille]\nactif=1\nminutes=dix\n", true, 0, "[Veille] minutes=dix : "},
      {"[Veille]\nactif=1\nminutes=\n", true, 0, "[Veille] minutes= : "},
      {"[Veille]\nactif=1\nminutes=2.5\n", true, 0, "[Veille] minutes=2.5 : "},
      {"[Veille]\nactif=oui\n", false, 10, "[Veille] actif=oui : 0 ou 1"},
      {"[Veille]\nactif=2\n", false, 10, "[Veille] actif=2 : 0 ou 1"},
  };
  testing::TempDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    settings::IniFile store(folder.Write("jacassine.ini", c.ini));
    const IdleSetting setting = ReadIdleSetting(store);
    if (c.error.empty()) {
      EXPECT_EQ(setting.error, "");
      EXPECT_EQ(setting.on, c.on);
      EXPECT_EQ(setting.timeout, minutes(c.minutes));
    } else {
      // Only the start of the message is compared, so the wording after "[Veille] minutes=0 : " is
      // free to change. The on and minutes columns are not checked for these rows.
      EXPECT_EQ(setting.error.substr(0, c.error.size()), c.error);
    }
  }
}

TEST(IdleCommand, TheSettingsTimeOrSecondsFromOneToADay) {
  using Args = std::vector<std::string>;
  EXPECT_TRUE(IsIdleCommand({"--idle", "5"}));
  // The switch counts only as the first argument.
  EXPECT_FALSE(IsIdleCommand({"/S", "--idle"}));
  EXPECT_FALSE(IsIdleCommand({}));
  // No timeout is also what a refused command gives, so a caller must look at the error to tell
  // "use the setting" from a mistake.
  EXPECT_EQ(ParseIdleCommand({"--idle"}).timeout, std::nullopt);
  EXPECT_EQ(ParseIdleCommand({"--idle"}).error, "");
  EXPECT_EQ(ParseIdleCommand({"--idle", "1"}).timeout, std::chrono::seconds(1));
  EXPECT_EQ(ParseIdleCommand({"--idle", "86400"}).timeout, std::chrono::seconds(86400));
  // Besides values out of range, a unit suffix, hexadecimal and an extra argument are refused, the
  // last even though its "5" is valid.
  for (const Args& bad :
       {Args{"--idle", "0"}, Args{"--idle", "86401"}, Args{"--idle", "-5"}, Args{"--idle", "5s"},
        Args{"--idle", "0x10"}, Args{"--idle", "9999999"}, Args{"--idle", "5", "6"}}) {
    SCOPED_TRACE(bad.back());
    const IdleCommand command = ParseIdleCommand(bad);
    EXPECT_EQ(command.timeout, std::nullopt);
    EXPECT_NE(command.error.find("usage : jacassine --idle [SECONDES]"), std::string::npos);
  }
}

}  // namespace
}  // namespace jacassine::idle
