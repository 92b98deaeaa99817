// The idle start in the dialog, where the window offers it: shown from the file, saved with the
// other keys by OK, the autostart entry written or removed and the watcher started.
#include "settings_dialog/idle_start.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/application.hpp"
#include "settings/ini_text.hpp"
#include "settings/settings.hpp"
#include "settings_dialog/settings_dialog.hpp"
#include "support/fake_platform.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::settings_dialog {
namespace {

using testing::TempDir;

TEST(ExecArgument, AnyPathIsOneQuotedArgumentWithTheEntrysEscapes) {
  struct Case {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/usr/bin/jacassine", R"("/usr/bin/jacassine")"},
      {"/home/a b/jacassine", R"("/home/a b/jacassine")"},
      {"/x/100%/j", R"("/x/100%%/j")"},             // not a field code
      {"/x/\"q\"/j", R"("/x/\\"q\\"/j")"},          // \" in the Exec rules, its \ doubled
      {"/x/$HOME/`j`", R"("/x/\\$HOME/\\`j\\`")"},  // no expansion
      {"/x/a\\b/j", R"("/x/a\\\\b/j")"},            // \\ in the Exec rules, each doubled
      {"/x/l\nm\tn/j", R"("/x/l\nm\tn/j")"},        // the string escapes
      {"/x/\xC3\xA9t\xC3\xA9/j", "\"/x/\xC3\xA9t\xC3\xA9/j\""},  // UTF-8 as it is
  };
  for (const Case& c : cases) EXPECT_EQ(ExecArgument(c.path), c.exec) << c.path;
  EXPECT_EQ(AutostartExec("/a b/j"), R"("/a b/j" --idle)");
  EXPECT_EQ(AutostartExec("/x/100%/j"), R"(/bin/sh -c "exec \\"\\$0\\" --idle" "/x/100%%/j")");
}

#ifndef _WIN32
class IdleStartTest : public ::testing::Test {
 protected:
  IdleStartTest() {
    platform.executable_path = (dir.path() / "mes programmes" / "jacassine").string();
    platform.dialogs_offer_idle_start = true;
    ini_path = (dir.path() / "mes programmes" / "jacassine.ini").string();
    std::filesystem::create_directories(dir.path() / "mes programmes");
  }
  testing::FakeDialogWindow& Open() {
    dialog.reset();
    app.emplace(platform);
    dialog.emplace(*app, settings::LoadRunSettings(ini_path));
    dialog->OpenWindow();
    return *platform.dialog;
  }
  std::optional<std::string> Saved(const char* key) const {
    return settings::FindIniValue(TempDir::Read(ini_path), "Veille", key);
  }

  TempDir dir;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", (dir.path() / "config").string()};
  const std::string entry =
      (dir.path() / "config" / "autostart" / "jacassine-idle.desktop").string();
  std::string ini_path;
  testing::FakePlatform platform;
  std::optional<app::Application> app;
  std::optional<SettingsDialog> dialog;
};

TEST_F(IdleStartTest, TheRowShowsTheFileAndAMalformedOrOutOfRangeMinutesAsTen) {
  struct Case {
    const char* file;
    bool on;
    int minutes;
  } cases[] = {
      {"", false, 10},  // no section: off, 10 minutes
      {"[Veille]\nactif=1\nminutes=25\n", true, 25},
      {"[Veille]\nactif=1\nminutes=dix\n", true, 10},
      {"[Veille]\nactif=0\nminutes=0\n", false, 10},
      {"[Veille]\nactif=1\nminutes=1441\n", true, 10},
  };
  for (const Case& c : cases) {
    dir.Write("mes programmes/jacassine.ini", c.file);
    testing::FakeDialogWindow& window = Open();
    EXPECT_EQ(window.idle_on, c.on) << c.file;
    EXPECT_EQ(window.idle_minutes, c.minutes) << c.file;
    EXPECT_EQ(window.idle_minimum, 1);
    EXPECT_EQ(window.idle_maximum, 1440);
  }
}

TEST_F(IdleStartTest, OnThenOkSavesItWithTheOtherKeysWritesTheEntryAndStartsTheWatcher) {
  dir.Write("mes programmes/jacassine.ini", "; le mien\n[Tirage]\nIntervalle=7000\n");
  testing::FakeDialogWindow& window = Open();
  window.events.IdleStartEdited(true, 5000);  // kept to the field's range
  window.events.IdleStartEdited(true, 25);
  window.events.ConfirmPressed();
  EXPECT_EQ(platform.error_boxes, 0) << platform.error_text;
  EXPECT_EQ(window.closes, 1);
  EXPECT_EQ(TempDir::Read(ini_path),
            "; le mien\n[Tirage]\nIntervalle=7000\n[Police]\r\ncouleur=255\r\ntaille=20\r\n"
            "nom=Arial\r\n[Veille]\r\nactif=1\r\nminutes=25\r\n");
  const std::string text = TempDir::Read(entry);
  EXPECT_EQ(text, AutostartEntry(platform.executable_path));
  EXPECT_NE(text.find("\nExec=" + AutostartExec(platform.executable_path) + "\n"),
            std::string::npos);
  EXPECT_EQ(window.watchers_started, std::vector<std::string>{platform.executable_path});

  // Off: the entry goes, the setting says so (the running watcher ends on reading it), and no
  // watcher is started.
  Open().events.IdleStartEdited(false, 25);
  platform.dialog->events.ConfirmPressed();
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_EQ(Saved("actif"), "0");
  EXPECT_EQ(Saved("minutes"), "25");
  EXPECT_TRUE(platform.dialog->watchers_started.empty());
  platform.dialog->events.ConfirmPressed();  // off again, with no entry: nothing to remove
  EXPECT_EQ(platform.error_boxes, 0) << platform.error_text;
}

TEST_F(IdleStartTest, WhereTheRowIsNotOfferedOkWritesNoIdleKeysAndNoEntry) {
  platform.dialogs_offer_idle_start = false;
  dir.Write("mes programmes/jacassine.ini", "[Veille]\nactif=1\nminutes=3\n");
  Open().events.IdleStartEdited(false, 7);  // a front end without the row never says so
  platform.dialog->events.ConfirmPressed();
  EXPECT_EQ(Saved("actif"), "1");
  EXPECT_EQ(Saved("minutes"), "3");
  EXPECT_FALSE(std::filesystem::exists(entry));
}

TEST_F(IdleStartTest, AnEntryOrAWatcherThatCannotBeMadeShowsTheBoxAndKeepsTheDialogOpen) {
  // A file where the autostart folder should be.
  dir.Write("config", "");
  Open().events.IdleStartEdited(true, 10);
  platform.dialog->events.ConfirmPressed();
  EXPECT_EQ(platform.error_text,
            "Ne peut \xE9"
            "crire dans " +
                entry + ".");
  EXPECT_EQ(platform.dialog->closes, 0);
  EXPECT_TRUE(platform.dialog->watchers_started.empty());

  std::filesystem::remove(dir.path() / "config");
  platform.dialog->refuse_watcher = true;
  platform.dialog->events.ConfirmPressed();
  EXPECT_EQ(platform.error_text, "Ne peut lancer " + platform.executable_path + " --idle.");
  EXPECT_EQ(platform.dialog->closes, 0);
}
#endif

}  // namespace
}  // namespace jacassine::settings_dialog
