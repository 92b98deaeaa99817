// The hosted mode: the display cycle in a host's window, the font scaled to it, its resizes, and
// what it leaves out (no filter, no cursor, no recall, no error box).
#include "hosted/hosted_screen.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "saver_fixture.hpp"
#include "startup/startup.hpp"

namespace jacassine::testing {
namespace {

using hosted::ScaledFont;
constexpr platform::HostWindow kHost{false, 0x2a00001};

TEST(ScaledFont, ScalesThePixelHeightByHostOverScreenToNoFewerThanSixPixels) {
  struct Case {
    int height, host, screen, scaled;
  } cases[] = {
      {-27, 384, 768, -14},                       // half the screen: 13.5 rounds to 14
      {-27, 112, 768, -6},                        // the shell's preview: 3.9 is raised to 6
      {-4, 112, 768, -4},                         // a font already below 6 is not enlarged
      {-27, 768, 768, -27},                       // as high as the screen, or higher: unchanged
      {-27, 1000, 768, -27}, {40, 384, 768, 20},  // a cell height keeps its sign
      {0, 384, 768, 0},                           // the default size stays the default
      {-27, 0, 768, -6},                          // a host not yet sized
      {-27, 384, 0, -27},                         // no screen known
  };
  for (const Case& c : cases) {
    platform::Font font{255, 0, "Arial"};
    font.pixel_height = c.height;
    EXPECT_EQ(platform::PixelHeight(ScaledFont(font, c.host, c.screen)), c.scaled)
        << c.height << " in " << c.host << " of " << c.screen;
  }
}

class HostedTest : public ::testing::Test {
 protected:
  HostedTest() {
    platform.executable_path = (dir.path() / "jacassine").string();
    dir.Write("jacassine.gra", kTwoSentences);
  }

  hosted::HostedScreen& Screen() {
    if (!screen) {
      app.emplace(platform);
      // As start-up resolves them.
      screen.emplace(*app, kHost,
                     settings::LoadRunSettings((dir.path() / "jacassine.ini").string()),
                     (dir.path() / "jacassine.gra").string(), random);
    }
    return *screen;
  }
  FakeHostedWindow& Window() {
    Screen();
    return *platform.hosted;
  }

  TempDir dir;
  FakePlatform platform;
  ScriptedRandom random;
  std::optional<app::Application> app;
  std::optional<hosted::HostedScreen> screen;
};

TEST_F(HostedTest, TheRunSettingsSetTheTimerAndTheFontScaledToTheHost) {
  struct Case {
    const char* interval;
    bool runs;
    unsigned timer;
  } cases[] = {{"4500", true, 4000}, {"700", true, 700}, {"0", false, 0}, {"65535", true, 65000}};
  for (const Case& c : cases) {
    dir.Write("jacassine.ini", std::string("[Tirage]\nIntervalle=") + c.interval +
                                   "\n[Police]\ncouleur=65280\ntaille=10\nnom=Courier New\n");
    screen.reset();
    EXPECT_EQ(Window().timer_running, c.runs) << c.interval;
    if (c.runs) {
      EXPECT_EQ(Window().timer_interval, c.timer) << c.interval;
    }
    // 10 points at 96 dpi are 13 pixels, scaled to 112 of 768 and raised to 6.
    EXPECT_EQ(Window().font.color, 65280);
    EXPECT_EQ(Window().font.face, "Courier New");
    EXPECT_EQ(platform::PixelHeight(Window().font), -6);
  }
  EXPECT_EQ(random.seeds, 4);
}

TEST_F(HostedTest, ShowsTheDesignCaptionThenEverySentenceWhollyInsideTheHost) {
  FakeHostedWindow& window = Window();
  window.client = {152, 112};
  EXPECT_EQ(window.caption, "Jacassine : des phrases au hasard");
  EXPECT_EQ(window.bounds.left, 9);  // 64 and 8, scaled by 112 / 768
  EXPECT_EQ(window.bounds.top, 1);
  window.char_width = 3;
  for (int answer : {0, 1}) {
    random.Push(answer);  // the sentence
    random.Push(0);       // its top
    random.Push(0);       // its left
    random.ranges.clear();
    ASSERT_TRUE(window.Tick());
    const platform::Rect label = window.bounds;
    ASSERT_EQ(random.ranges.size(), 3u);
    EXPECT_EQ(random.ranges[1], 112 - label.height);
    EXPECT_EQ(random.ranges[2], 152 - label.width);
    EXPECT_EQ(label.left, 0);
    EXPECT_EQ(label.top, 0);
  }
  EXPECT_EQ(window.caption, "Le chien court vite.");
}

TEST_F(HostedTest, FollowsTheHostsResizes) {
  FakeHostedWindow& window = Window();
  window.char_width = 5;
  // Half the screen: 27 pixels become 14, and the label wraps within 139 × 14 / 27 = 72 pixels.
  window.Resize({512, 384});
  EXPECT_EQ(platform::PixelHeight(window.font), -14);
  EXPECT_LE(window.bounds.width, 72 + 5 * 9);  // a word of 9 letters may widen it
  random.Push(0);
  random.Push(384 - window.bounds.height - 1);
  random.Push(512 - 72 - 1);
  window.Tick();
  // Smaller again: the font follows and the label is pulled back inside.
  window.Resize({200, 100});
  EXPECT_EQ(platform::PixelHeight(window.font), -6);
  EXPECT_LE(window.bounds.left + window.bounds.width, 200);
  EXPECT_LE(window.bounds.top + window.bounds.height, 100);
  EXPECT_GE(window.bounds.left, 0);
  EXPECT_GE(window.bounds.top, 0);
  // The next sentence is drawn over the new size.
  random.ranges.clear();
  window.Tick();
  EXPECT_EQ(random.ranges.back(), std::max(0, 200 - window.bounds.width));
}

TEST_F(HostedTest, ErrorsGoToTheErrorStreamOnceAndNeverToABox) {
  dir.Write("jacassine.gra", "[Phrase]\n \"un\"+[X]\n[X]\n \"deux\"\n");  // last rule runs off
  dir.Write("jacassine.ini", "[Tirage]\nIntervalle=200\n");
  Window().Tick();
  Window().Tick();
  ASSERT_EQ(platform.error_lines.size(), 1u);
  EXPECT_EQ(platform.error_lines[0].rfind("jacassine: Index de liste hors limites", 0), 0u)
      << platform.error_lines[0];
  EXPECT_EQ(platform.error_boxes, 0);
  EXPECT_EQ(Window().caption, "Jacassine : des phrases au hasard");  // the label stays

  std::filesystem::remove(dir.path() / "jacassine.gra");
  screen.reset();
  Screen();
  ASSERT_EQ(platform.error_lines.size(), 2u);
  EXPECT_EQ(platform.error_lines[1], "jacassine: Ne peut ouvrir le fichier " +
                                         (dir.path() / "jacassine.gra").string() + ".");
  EXPECT_TRUE(Window().timer_running);  // the timer starts anyway: "**erreur**" every tick
  Window().Tick();
  EXPECT_EQ(Window().caption, "**erreur**");
}

TEST_F(HostedTest, WithoutAnErrorStreamTheErrorIsDrawnAsTheSentence) {
  platform.has_error_stream = false;
  std::filesystem::remove(dir.path() / "jacassine.gra");
  const std::string expected =
      "Ne peut ouvrir le fichier " + (dir.path() / "jacassine.gra").string() + ".";
  EXPECT_EQ(Window().caption, expected);
  EXPECT_LE(Window().bounds.left + Window().bounds.width, std::max(152, Window().bounds.width));
  EXPECT_EQ(platform.error_boxes, 0);
}

class HostedStartupTest : public HostedTest {
 protected:
  int Run(const char* command_line, std::optional<std::string_view> variable = std::nullopt) {
    platform.log.entries.clear();
    return startup::RunStartup(platform, startup::SplitArguments(command_line), random, variable);
  }
};

TEST_F(HostedStartupTest, RunsTheCycleWithNoFilterCursorRecallOrBox) {
  int ticks = 0;
  platform.loop_body = [&](FakePlatform& p, platform::InputSink& sink) {
    ASSERT_NE(p.hosted, nullptr);
    // Input is the host's: a key and a far move end nothing.
    sink.HandleInput({platform::InputKind::kKey, true, {}});
    sink.HandleInput({platform::InputKind::kMove, false, {900, 700}});
    while (ticks < 3 && p.hosted->Tick()) ++ticks;
  };
  EXPECT_EQ(Run("/p 44040193"), 0);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(platform.log.entries,
            (std::vector<std::string>{"RecallRunningSaver", "CreateHostedWindow",
                                      "StartTimer(4000)", "RunLoop", "DestroyHostedWindow"}));
  EXPECT_EQ(platform.host_asked, kHost);
}

TEST_F(HostedStartupTest, EveryHostSwitchAndTheVariable) {
  struct Case {
    const char* command_line;
    std::optional<std::string_view> variable;
    platform::HostWindow host;
  } cases[] = {
      {"/p 44040193", std::nullopt, kHost},
      {"/P:44040193", std::nullopt, kHost},
      {"-window-id 0x2a00001", std::nullopt, kHost},
      {"--WINDOW-ID 0X2A00001", std::nullopt, kHost},
      {"-root", "0x2A00001", kHost},  // the daemon's hexadecimal
      {"--root", "44040193", kHost},  // the locker's decimal
      {"--root", std::nullopt, {true, 0}},
      {"", "44040193", kHost},  // the variable alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.command_line, c.variable), 0) << c.command_line;
    EXPECT_EQ(platform.host_asked, c.host) << c.command_line;
  }
  // Any other switch keeps its own mode, the variable set or not.
  platform.loop_body = [](FakePlatform& p, platform::InputSink&) {
    if (p.dialog != nullptr) p.dialog->events.CancelPressed();
    if (p.saver != nullptr) p.saver->Close();
  };
  for (const char* command_line : {"/S", "/C", "/a", "-window"}) {
    platform.hosted = nullptr;
    Run(command_line, "44040193");
    EXPECT_EQ(platform.log.IndexOf("CreateHostedWindow"), -1) << command_line;
  }
}

TEST_F(HostedStartupTest, NoSuchWindowEndsAtOnceWithStatusOne) {
  struct Case {
    const char* command_line;
    std::optional<std::string_view> variable;
    const char* error;
  } cases[] = {
      {"/p 1234", std::nullopt, "jacassine: fen\xEAtre introuvable : 1234"},
      {"--window-id 0x1234", std::nullopt, "jacassine: fen\xEAtre introuvable : 0x1234"},
      {"-window-id", std::nullopt, "jacassine: identifiant de fen\xEAtre incorrect : "},
      {"/p:12ab", std::nullopt, "jacassine: identifiant de fen\xEAtre incorrect : 12ab"},
      {"--root", "bad", "jacassine: identifiant de fen\xEAtre incorrect : bad"},
      // A long id is cut in the line (a 128 KB one would otherwise come back whole).
      {"/p 1234567890123456789012345678901234567890123456789012345678901234x", std::nullopt,
       "jacassine: identifiant de fen\xEAtre incorrect : "
       "1234567890123456789012345678901234567890123456789012345678901234... (coup\xE9, 65 octets)"},
  };
  for (const Case& c : cases) {
    platform.error_lines.clear();
    EXPECT_EQ(Run(c.command_line, c.variable), 1) << c.command_line;
    EXPECT_EQ(platform.log.IndexOf("RunLoop"), -1) << c.command_line;
    EXPECT_EQ(platform.error_lines, std::vector<std::string>{c.error}) << c.command_line;
  }
  EXPECT_EQ(platform.error_boxes, 0);
}

TEST_F(HostedStartupTest, ARunningSaverIsRecalledFirst) {
  platform.saver_running = true;
  EXPECT_EQ(Run("/p 44040193"), 0);
  EXPECT_EQ(platform.log.entries, std::vector<std::string>{"RecallRunningSaver"});
  EXPECT_EQ(platform.recalls_posted, 1);
}

TEST(ParseWindowId, DecimalOrHexadecimal) {
  using startup::ParseWindowId;
  EXPECT_EQ(ParseWindowId("44040193"), 44040193u);
  EXPECT_EQ(ParseWindowId("0x2a00001"), 0x2a00001u);
  EXPECT_EQ(ParseWindowId("0X2A00001 "), 0x2a00001u);
  EXPECT_EQ(ParseWindowId("18446744073709551615"), UINT64_MAX);
  for (const char* bad : {"", "0x", "-1", "+5", "12ab", "0x1g", "18446744073709551616", "1 2"}) {
    EXPECT_EQ(ParseWindowId(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace jacassine::testing
