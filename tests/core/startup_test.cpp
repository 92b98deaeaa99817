/*
 * Follows a start of the program from its command line to its exit status. The text is split into
 * arguments, the first of them selects a mode, and RunStartup acts on that mode through a fake
 * platform. The fake logs the calls it receives, and its `loop_body` runs in place of the message
 * loop, which is where a test can look at the open window or send it input. Recalling a saver that
 * is already running comes before the mode takes effect, so that entry heads the log in the modes
 * tested here.
 */
#include "startup/startup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/fake_platform.hpp"
#include "support/scripted_random.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::startup {
namespace {

using testing::FakePlatform;
using Args = std::vector<std::string>;

TEST(SplitArguments, SplitsAtEveryByteUpToSpaceAndDropsQuotes) {
  EXPECT_EQ(SplitArguments(""), Args{});
  EXPECT_EQ(SplitArguments("  \t "), Args{});
  EXPECT_EQ(SplitArguments("/S"), Args{"/S"});
  EXPECT_EQ(SplitArguments("\"/S\""), Args{"/S"});
  EXPECT_EQ(SplitArguments(" /c  1234 "), (Args{"/c", "1234"}));
  // Control bytes such as 0x01 and 0x1F separate arguments just as the tab and the space do.
  EXPECT_EQ(SplitArguments("/p\t1234\x01x\x1Fy"), (Args{"/p", "1234", "x", "y"}));
  EXPECT_EQ(SplitArguments("\"/S extra\""), (Args{"/S", "extra"}));  // quotes do not group
  EXPECT_EQ(SplitArguments("\"\" a"), Args{"a"});                    // nothing left of ""
  // Where char is signed, 0xE9 is negative, and a plain signed comparison with the space would
  // wrongly make it a separator.
  EXPECT_EQ(SplitArguments("/c:\xE9t\xE9"), Args{"/c:\xE9t\xE9"});   // bytes above 0x7F stay
}

TEST(SplitArguments, ProgramNameAndArgv) {
  // Around the program name quotes do group: the space in "Program Files" does not end it. In the
  // arguments that follow they are merely dropped.
  EXPECT_EQ(SkipProgramName("\"C:\\Program Files\\jacassine.scr\" /S"), "/S");
  EXPECT_EQ(SkipProgramName("jacassine.scr  /c:123"), "/c:123");
  EXPECT_EQ(SkipProgramName("jacassine.scr"), "");
  const char* argv[] = {"jacassine", "\"/S\"", "a b"};
  // The first entry, the program name, is skipped. The others are split again by the same rules,
  // so "a b" becomes two arguments although it arrived as one.
  EXPECT_EQ(ArgumentsFromArgv(3, argv), (Args{"/S", "a", "b"}));
  EXPECT_EQ(ArgumentsFromArgv(1, argv), Args{});
}

TEST(ChooseMode, FirstArgumentOnly) {
  struct Case {
    const char* command_line;
    Mode mode;
  };
  // A colon may follow the letter for the configuration and preview modes but not for the saver:
  // "/c:1234" selects a mode and "/S:1" none. No argument at all means configuration, whereas an
  // unknown one means no mode. The low seven bits of 0xD3 are those of 'S', so careless case
  // folding could mistake it for "/S".
  const Case cases[] = {
      {"/S", Mode::kSaver},
      {"/s", Mode::kSaver},
      {"\"/S\"", Mode::kSaver},
      {"/S extra", Mode::kSaver},  // a second argument is ignored
      {"/C", Mode::kConfig},
      {"/c", Mode::kConfig},
      {"/C 1234", Mode::kConfig},
      {"/c:1234", Mode::kConfig},  // the shell's Settings button (mended)
      {"/C:", Mode::kConfig},
      {"", Mode::kConfig},         // the shell's Configure command (mended)
      {"/p 1234", Mode::kHosted},  // the shell's preview
      {"/P:1234", Mode::kHosted},
      {"--window-id", Mode::kHosted},
      {"-root", Mode::kHosted},
      {"-window", Mode::kNone},
      {"/a 1234", Mode::kNone},  // password
      {"/S:1", Mode::kNone},
      {"/SC", Mode::kNone},
      {"S", Mode::kNone},
      {"/\xD3", Mode::kNone},  // only a to z are upper-cased
      {"x /S", Mode::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseMode(SplitArguments(c.command_line)), c.mode) << '"' << c.command_line << '"';
  }
}

TEST(ChooseStartMode, TheHostVariableMakesOnlyAStartWithNoArgumentHosted) {
  struct Case {
    const char* command_line;
    std::optional<std::string_view> variable;
    Mode mode;
  };
  // The variable counts only when the argument list is empty. An unknown argument such as "/a"
  // still gives no mode with the variable set, and "-root" is hosted without it.
  const Case cases[] = {
      {"", "0x2a00007", Mode::kHosted},       {"", std::nullopt, Mode::kConfig},
      {"/S", "0x2a00007", Mode::kSaver},      {"/C", "0x2a00007", Mode::kConfig},
      {"-root", std::nullopt, Mode::kHosted}, {"/a", "0x2a00007", Mode::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseStartMode(SplitArguments(c.command_line), c.variable), c.mode)
        << '"' << c.command_line << '"' << (c.variable ? " with the variable" : "");
  }
}

class StartupTest : public ::testing::Test {
 protected:
  // Puts a grammar with a single phrase beside the program's path, so that the saver has a text to
  // work from.
  StartupTest() {
    platform.executable_path = (dir.path() / "jacassine.scr").string();
    dir.Write("jacassine.gra", "[Phrase]\n \"x\"\n");
  }
  // Command lines go through SplitArguments first, so these tests exercise splitting, mode choice
  // and start-up together.
  int Run(const char* command_line) {
    return RunStartup(platform, SplitArguments(command_line), random);
  }
  const std::vector<std::string>& Log() const { return platform.log.entries; }

  testing::TempDir dir;
  FakePlatform platform;
  testing::ScriptedRandom random;
};

TEST_F(StartupTest, SaverModeCreatesTheSaverScreenAndNoDialogWindow) {
  // Set inside the loop body and checked after the run, this also proves that the body ran: the
  // expectations in it would otherwise be skipped without a failure.
  bool loop_saw_cursor_hidden = false;
  platform.loop_body = [&](FakePlatform& p, platform::InputSink& sink) {
    // Inside a lambda a failed ASSERT leaves only the lambda, which is enough to avoid using a
    // null window below it.
    ASSERT_NE(p.saver, nullptr);
    EXPECT_EQ(p.dialog, nullptr);
    loop_saw_cursor_hidden = p.saver->cursor_counter == -1;
    // A key must close the saver once, and the count is read here because the window is destroyed
    // before Run() returns.
    sink.HandleInput({platform::InputKind::kKey, true, {}});
    EXPECT_EQ(p.saver->closes, 1);
  };
  EXPECT_EQ(Run("/S"), 0);
  EXPECT_TRUE(loop_saw_cursor_hidden);
  // Only these entries are compared; other calls may come between them. A repeated or misplaced
  // one still fails, because the filter keeps duplicates and the order of the log.
  const std::vector<std::string> order = {"RecallRunningSaver", "CreateSaverWindow", "RunLoop",
                                          "ShowCursor(true)", "DestroySaverWindow"};
  std::vector<std::string> seen;
  for (const std::string& entry : Log()) {
    if (std::find(order.begin(), order.end(), entry) != order.end()) seen.push_back(entry);
  }
  EXPECT_EQ(seen, order);
  EXPECT_EQ(platform.log.Count("CreateDialogWindow"), 0);
  EXPECT_EQ(platform.error_boxes, 0);
}

TEST_F(StartupTest, InSaverModeStartUpLoadsAndRoundsTheSettingsBeforeTheShow) {
  dir.Write("jacassine.ini", "[Tirage]\r\nIntervalle=4500\r\n[Police]\r\ncouleur=65280\r\n");
  platform.loop_body = [](FakePlatform& p, platform::InputSink&) {
    // 4500 became 4000, the design interval: the countdown from creation goes on.
    EXPECT_EQ(p.saver->timer_starts, 1);
    EXPECT_EQ(p.saver->timer_interval, 4000u);
    EXPECT_EQ(p.saver->font.color, 65280);
    EXPECT_TRUE(p.saver->maximized);
  };
  EXPECT_EQ(Run("/s"), 0);
  // Makes sure that the expectations in the loop body were really reached.
  EXPECT_EQ(platform.loops_run, 1);
  // Nothing was written.
  EXPECT_EQ(testing::TempDir::Read((dir.path() / "jacassine.ini").string()),
            "[Tirage]\r\nIntervalle=4500\r\n[Police]\r\ncouleur=65280\r\n");
}

TEST_F(StartupTest, ConfigModeCreatesOnlyTheDialog) {
  platform.loop_body = [](FakePlatform& p, platform::InputSink&) {
    ASSERT_NE(p.dialog, nullptr);
    // The folder holds no settings file, so the field shows the default of 4 seconds.
    EXPECT_EQ(p.dialog->field_value, 4);
    p.dialog->events.CancelPressed();
  };
  for (const char* command_line : {"/C", "/c:1234", "", "/C 1234"}) {
    // The four runs share one platform, so the log is emptied to compare each run alone.
    platform.log.entries.clear();
    EXPECT_EQ(Run(command_line), 0);
    // Here the whole log is compared, unlike in the saver test, so any further call, such as
    // creating a saver window, fails.
    EXPECT_EQ(Log(), (std::vector<std::string>{"RecallRunningSaver", "CreateDialogWindow",
                                               "SetNumberFieldValue(4)", "RunLoop", "CloseDialog",
                                               "DestroyDialogWindow"}))
        << command_line;
  }
}

TEST_F(StartupTest, AWindowTheSystemCannotCreateIsShownAsAnErrorAndEndsWithStatus1) {
  platform.refuse_windows = true;
  for (const char* command_line : {"/S", "/C"}) {
    // The counter adds up over runs and must start again at 0 for the check of exactly one box.
    platform.error_boxes = 0;
    EXPECT_EQ(Run(command_line), kWindowErrorStatus) << command_line;
    EXPECT_EQ(platform.error_boxes, 1) << command_line;
    EXPECT_EQ(platform.error_caption, "jacassine");
    // \xE9 is followed by an a, a hexadecimal digit, so the literal must be split there; \xEA is
    // followed by a t, which is none, and needs no split.
    EXPECT_EQ(platform.error_text,
              "Erreur lors de la cr\xE9"
              "ation de la fen\xEAtre.");
  }
  EXPECT_EQ(platform.loops_run, 0);
}

TEST_F(StartupTest, NoModeEndsWithoutAWindowOrALoop) {
  for (const char* command_line : {"/S:1", "/a", "config"}) {
    platform.log.entries.clear();
    EXPECT_EQ(Run(command_line), 0);
    // Even a start with no mode first tries to recall a running saver, then ends with status 0.
    EXPECT_EQ(Log(), std::vector<std::string>{"RecallRunningSaver"}) << command_line;
  }
}

TEST_F(StartupTest, ARunningSaverIsRecalledWhateverTheCommandLine) {
  // With a saver running, each start ends after the recall: no window, no loop, status 0.
  platform.saver_running = true;
  for (const char* command_line : {"/S", "/C", "", "/p 1234"}) {
    platform.log.entries.clear();
    EXPECT_EQ(Run(command_line), 0);
    EXPECT_EQ(Log(), std::vector<std::string>{"RecallRunningSaver"}) << command_line;
  }
  // This counter is not reset between the runs, hence one recall for each of the four command
  // lines.
  EXPECT_EQ(platform.recalls_posted, 4);
  EXPECT_EQ(platform.loops_run, 0);
}

}  // namespace
}  // namespace jacassine::startup
