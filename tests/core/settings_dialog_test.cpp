// The configuration dialog's behaviour: creation, the interval field, the font chooser, OK and
// Annuler, over real files.
#include "settings_dialog/settings_dialog.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/application.hpp"
#include "settings/settings.hpp"
#include "support/fake_platform.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::settings_dialog {
namespace {

using settings::LoadSettings;
using settings::Settings;
using testing::FakeDialogWindow;
using testing::FakePlatform;

// The application and the dialog are optional members, built on first use, so that a test can put
// its own settings file in the folder before anything reads it.
class SettingsDialogTest : public ::testing::Test {
 protected:
  // The program's path and the settings file's path share one temporary folder, which gives each
  // test its own files.
  SettingsDialogTest() {
    platform.executable_path = (dir.path() / "jacassine.scr").string();
    ini_path = (dir.path() / "jacassine.ini").string();
  }

  void WriteInterval(const std::string& value) {
    dir.Write("jacassine.ini", "[Tirage]\r\nIntervalle=" + value + "\r\n");
  }
  // The settings are read when the dialog is built, so a file written later goes unseen until a
  // test resets `dialog`. The application is replaced at the same moment, so that a new dialog
  // starts from a new one.
  SettingsDialog& Dialog() {
    if (!dialog) {
      app.emplace(platform);
      // As start-up loads them.
      dialog.emplace(*app, settings::LoadRunSettings(ini_path));
    }
    return *dialog;
  }
  // The dialog's window, opened as configuration mode opens it.
  FakeDialogWindow& Fake() {
    // Called on each use of Fake(); this relies on a second OpenWindow() creating no other window,
    // which the window test below checks.
    Dialog().OpenWindow();
    return *platform.dialog;
  }

  // Members are destroyed in reverse order: the dialog goes before the application it was given,
  // the application before the platform, and the folder last.
  testing::TempDir dir;
  std::string ini_path;
  FakePlatform platform;
  std::optional<app::Application> app;
  std::optional<SettingsDialog> dialog;
};

TEST_F(SettingsDialogTest, WithNoFileTheFieldShows4AndOkWritesTheDefaults) {
  // The default interval of 4000 ms appears as 4, since the field counts whole seconds.
  EXPECT_EQ(Fake().field_value, 4);
  EXPECT_EQ(Fake().field_minimum, 0);
  EXPECT_EQ(Fake().field_maximum, 65);
  // Opening the dialog must not create the file; only the OK below does.
  EXPECT_FALSE(std::filesystem::exists(ini_path));
  Fake().events.ConfirmPressed();
  EXPECT_EQ(Fake().closes, 1);
  Settings written = LoadSettings(ini_path);
  EXPECT_EQ(written.Interval, 4000);
  EXPECT_EQ(written.FontColor, 255);
  EXPECT_EQ(written.FontSize, 20);
  EXPECT_EQ(written.FontName, "Arial");
  EXPECT_EQ(platform.error_boxes, 0);
}

TEST_F(SettingsDialogTest, WithoutAWindowItHoldsTheRoundedIntervalAndItsWindowShowsIt) {
  WriteInterval("4500");
  // Builds the dialog object alone. The rounding of 4500 to 4000 must already be done at this
  // point, before a window exists.
  Dialog();
  EXPECT_EQ(platform.dialog, nullptr);
  EXPECT_EQ(Dialog().Edited().Interval, 4000);
  EXPECT_EQ(Dialog().NumberFieldValue(), 4);
  Dialog().OpenWindow();
  ASSERT_NE(platform.dialog, nullptr);
  EXPECT_EQ(platform.dialog->field_value, 4);
  EXPECT_EQ(platform.log.Count("CreateDialogWindow"), 1);
  Dialog().OpenWindow();  // once only
  EXPECT_EQ(platform.log.Count("CreateDialogWindow"), 1);
}

TEST_F(SettingsDialogTest, TheFileIntervalShowsInWholeSecondsAndOkWritesItAsRun) {
  struct Case {
    const char* file_value;
    int shown;
    int in_memory;
  };
  // The field shows the interval divided by 1000 without its remainder, and 65535 is cut to 65 ×
  // 1000 = 65000. An interval below 1000 is kept as it is, so the field and the stored value
  // differ there.
  const Case cases[] = {
      {"4500", 4, 4000},     // rounded down to whole seconds
      {"500", 0, 500},       // below a second: the field stays 0, the interval is kept
      {"999", 0, 999},       // likewise
      {"1000", 1, 1000},     // a whole second
      {"65535", 65, 65000},  // the most the field shows
      {"65536", 0, 0},       // the 16-bit interval keeps 0
  };
  for (const Case& c : cases) {
    WriteInterval(c.file_value);
    // Without this the dialog built for the first case would stay, and the new file value would
    // not be loaded.
    dialog.reset();
    EXPECT_EQ(Fake().field_value, c.shown) << c.file_value;
    EXPECT_EQ(Dialog().Edited().Interval, c.in_memory) << c.file_value;
    Fake().events.ConfirmPressed();
    // OK writes the interval held in memory, not the field times 1000: with 500 in the file the
    // field shows 0, yet 500 is written back.
    EXPECT_EQ(LoadSettings(ini_path).Interval, c.in_memory) << c.file_value;
  }
}

TEST_F(SettingsDialogTest, TheFieldTakesWholeNumbersFrom0To65) {
  struct Case {
    const char* text;
    int interval;
  };
  // Numbers outside the range go to the nearest limit, while text that cannot be read as a number
  // gives 0. So "1000" gives 65000 but "99999999999" gives 0. Blanks are accepted before the
  // number and refused after it, as "5 " shows.
  const Case cases[] = {
      {"65", 65000},   {"66", 65000},  // clamped (mended): 66 × 1000 would keep only 464 ms
      {"1000", 65000}, {"-1", 0},      // clamped (mended): would give 64536 ms
      {"7", 7000},     {" 7", 7000},   // leading blanks are skipped
      {"+8", 8000},    {"$A", 10000},  // hexadecimal, as the settings file's numbers are read
      {"0x0B", 11000}, {"", 0},        // not a whole number: the minimum
      {"5 ", 0},       {"2.5", 0},    {"2,5", 0}, {"abc", 0}, {"0x", 0}, {"99999999999", 0},
  };
  // One dialog takes all the texts in turn, so unreadable text must set the interval to 0 and not
  // leave the former one: "" comes right after "0x0B", which gave 11000.
  for (const Case& c : cases) {
    Fake().Type(c.text);
    EXPECT_EQ(Dialog().Edited().Interval, c.interval) << '"' << c.text << '"';
  }
  EXPECT_EQ(Dialog().NumberFieldValue(), 0);
  EXPECT_FALSE(std::filesystem::exists(ini_path));  // nothing is written until OK
}

// This filter works on single characters and is narrower than the reading of the whole text: it
// refuses '$' and 'a', although "$A" is read as 10 when it reaches the field.
TEST(NumberFieldAcceptsChar, DigitsSignsTheSeparatorAndControlsButNotEnter) {
  // The loop variable is unsigned so that a byte such as 0xE9 is passed as 233 and not as a
  // negative number.
  for (unsigned char c : std::string_view("0123456789+-,\b\x1b\t")) {
    EXPECT_TRUE(NumberFieldAcceptsChar(c, ',')) << c;
  }
  for (unsigned char c : std::string_view("\r.a $\xE9")) {
    EXPECT_FALSE(NumberFieldAcceptsChar(c, ',')) << c;
  }
  // The full stop passes only as the separator given; with a comma as separator it was refused
  // above.
  EXPECT_TRUE(NumberFieldAcceptsChar('.', '.'));
}

TEST_F(SettingsDialogTest, TheFontChooserOffersTheSettingsAndAConfirmStoresTheChoice) {
  // An empty answer stands for a cancelled chooser.
  Fake().font_answer.reset();
  Fake().events.FontPressed();
  EXPECT_EQ(Fake().font_offered, (platform::Font{255, 20, "Arial"}));
  EXPECT_EQ(Dialog().Edited().FontName, "Arial");  // a cancel changes nothing

  Fake().font_answer = platform::Font{0x00FF00, 14, "Times New Roman"};
  Fake().events.FontPressed();
  EXPECT_EQ(Dialog().Edited().FontColor, 0x00FF00);
  EXPECT_EQ(Dialog().Edited().FontSize, 14);
  EXPECT_EQ(Dialog().Edited().FontName, "Times New Roman");
  // The second cancel is there to see what the chooser is offered: the stored choice, no longer
  // the settings first loaded.
  Fake().font_answer.reset();
  Fake().events.FontPressed();
  EXPECT_EQ(Fake().font_offered, (platform::Font{0x00FF00, 14, "Times New Roman"}));
}

TEST_F(SettingsDialogTest, AFontChangeThenAnnulerLeavesTheFileUntouched) {
  const std::string original = "[Tirage]\r\nIntervalle=7000\r\n[Police]\r\nnom=Verdana\r\n";
  dir.Write("jacassine.ini", original);
  Fake().font_answer = platform::Font{1, 2, "Courier New"};
  Fake().events.FontPressed();
  Fake().Type("9");
  Fake().events.CancelPressed();
  EXPECT_EQ(Fake().closes, 1);
  // Compares the whole text, so even a rewrite with equal values in another layout would fail.
  EXPECT_EQ(testing::TempDir::Read(ini_path), original);
}

TEST_F(SettingsDialogTest, ASaveErrorShowsTheBoxAndTheDialogStaysOpen) {
  std::filesystem::create_directory(ini_path);  // a folder in the file's place cannot be written
  Fake().events.ConfirmPressed();
  EXPECT_EQ(platform.error_boxes, 1);
  EXPECT_EQ(platform.error_caption, "jacassine");
  // The literal is split after \xE9 because the next letter, c, is a hexadecimal digit and would
  // be taken into the escape.
  EXPECT_EQ(platform.error_text,
            "Ne peut \xE9"
            "crire dans " +
                ini_path + ".");
  EXPECT_EQ(Fake().closes, 0);
}

}  // namespace
}  // namespace jacassine::settings_dialog
