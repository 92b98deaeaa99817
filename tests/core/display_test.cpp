// The saver screen's activation step and its display cycle.
#include <gtest/gtest.h>

#include "base/random.hpp"
#include "saver_fixture.hpp"

namespace jacassine::testing {
namespace {

class DisplayTest : public SaverTest {
 protected:
  DisplayTest() { WriteGrammar(kTwoSentences); }
};

TEST_F(DisplayTest, ActivationRunsOnceAppliesTheFontAndMaximises) {
  settings.FontColor = 0x00FF00;
  settings.FontSize = 30;
  settings.FontName = "Courier New";
  Window().dpi = 120;
  ShowAndActivate();
  EXPECT_EQ(Window().font, (platform::Font{0x00FF00, 30, "Courier New", 120}));  // 50 px
  EXPECT_TRUE(Window().maximized);
  // The design caption is measured again in the new font: 3 lines of 50 px.
  EXPECT_EQ(Window().bounds, (platform::Rect{64, 8, 110, 150}));

  settings.FontColor = 1;
  Screen().WindowActivated();  // coming back from another program or a box
  EXPECT_EQ(Window().font.color, 0x00FF00);
  EXPECT_EQ(platform.log.Count("Maximize"), 1);
}

TEST_F(DisplayTest, ASystemColourIsDrawnInTheSystemsColourForIt) {
  settings.FontColor = static_cast<std::int32_t>(0x80000008);  // the window text's colour
  ShowAndActivate();
  EXPECT_EQ(Screen().SentenceLabel().Font.color, static_cast<std::int32_t>(0x80000008));
  EXPECT_EQ(Window().font.color, 0x00F00008);
  Window().Tick();
  EXPECT_EQ(Window().font.color, 0x00F00008);
}

TEST_F(DisplayTest, AnEmptyFaceKeepsTheDesignFace) {
  settings.FontName = "";
  ShowAndActivate();
  EXPECT_EQ(Window().font.face, "Arial");
}

TEST_F(DisplayTest, TheSameIntervalLeavesTheCountdownAloneANewOneRestartsIt) {
  ShowAndActivate();  // 4000, as designed
  EXPECT_EQ(Window().timer_starts, 1);
  EXPECT_EQ(Screen().TimerInterval(), 4000u);

  SaverTest::screen.reset();
  settings.Interval = 5000;
  ShowAndActivate();
  EXPECT_EQ(Window().timer_starts, 2);
  EXPECT_EQ(Window().timer_interval, 5000u);
  EXPECT_TRUE(Window().timer_running);
}

TEST_F(DisplayTest, ZeroStopsTheTimerSoNoSentenceIsShown) {
  settings.Interval = 0;
  ShowAndActivate();
  EXPECT_FALSE(Window().timer_running);
  EXPECT_FALSE(Window().Tick());
  EXPECT_EQ(Window().caption, "Jacassine : des phrases au hasard");
}

TEST_F(DisplayTest, ARefusedTimerShowsTheBoxAndSkipsFontAndMaximising) {
  settings.Interval = 5000;
  settings.FontColor = 0x00FF00;
  Screen();
  Window().refuse_timers = true;
  ShowAndActivate();
  EXPECT_EQ(platform.error_boxes, 1);
  EXPECT_EQ(platform.error_text, "Pas assez de timers disponibles.");
  EXPECT_EQ(Window().font.color, 255);
  EXPECT_FALSE(Window().maximized);
}

TEST_F(DisplayTest, EachTickShowsASentenceAtARandomPlaceTopThenLeftAfterTheExpansion) {
  ShowAndActivate();
  random.ranges.clear();
  for (int answer : {1, 100, 200}) random.Push(answer);
  ASSERT_TRUE(Window().Tick());
  EXPECT_EQ(Window().caption, "Le chien court vite.");
  // Wrapped within the 110 px left by the design caption: "Le chien" / "court vite.".
  EXPECT_EQ(Window().bounds, (platform::Rect{200, 100, 110, 54}));
  EXPECT_EQ(random.ranges, (std::vector<int>{2, 768 - 54, 1024 - 110}));
}

TEST_F(DisplayTest, ALabelAsTallAsTheScreenGoesToTopZeroAndOneLargerToZeroToo) {
  ShowAndActivate();
  Window().screen = {1024, 54};
  for (int answer : {1, 33, 7}) random.Push(answer);
  Window().Tick();
  EXPECT_EQ(Window().bounds.top, 0);
  EXPECT_EQ(Window().bounds.left, 7);
  Window().screen = {100, 20};
  for (int answer : {1, 1, 1}) random.Push(answer);
  Window().Tick();
  EXPECT_EQ(Window().bounds.top, 0);
  EXPECT_EQ(Window().bounds.left, 0);
}

TEST(DisplayCycle, EverySentenceLandsInsideTheScreen) {
  TempDir dir;
  dir.Write("jacassine.gra",
            std::string_view(
                "[Phrase]\n \"a\"\n \"une phrase un peu plus longue que les autres, pour voir.\"\n"
                " \"bb cc dd\"\n;\n"));
  FakePlatform platform;
  platform.executable_path = (dir.path() / "jacassine.scr").string();
  app::Application application(platform);
  base::Prng random(42);
  saver::SaverScreen screen(application, settings::Settings{},
                            (dir.path() / "jacassine.gra").string(), random);
  screen.WindowShown();
  screen.WindowActivated();
  FakeSaverWindow& window = *platform.saver;
  for (int tick = 0; tick < 2000; ++tick) {
    window.Tick();
    const platform::Rect& b = window.bounds;
    ASSERT_GE(b.top, 0);
    ASSERT_GE(b.left, 0);
    ASSERT_LE(b.top + b.height, window.screen.height);
    ASSERT_LE(b.left + b.width, window.screen.width);
  }
  EXPECT_EQ(platform.error_boxes, 0);
}

TEST_F(SaverTest, AMissingGrammarGivesErreurAtANewPlaceOnEveryTick) {
  ShowAndActivate();
  ASSERT_EQ(platform.error_boxes, 1);
  platform::Rect last = Window().bounds;
  for (int answer : {10, 20, 30, 40}) random.Push(answer);
  for (int tick = 0; tick < 2; ++tick) {
    ASSERT_TRUE(Window().Tick());
    EXPECT_EQ(Window().caption, "**erreur**");
    EXPECT_NE(Window().bounds, last);
    last = Window().bounds;
  }
  EXPECT_EQ(last.top, 30);
  EXPECT_EQ(last.left, 40);
  EXPECT_EQ(platform.error_boxes, 1);
}

TEST_F(SaverTest, ABrokenGrammarShowsOneBoxPerRunAndTheNextKeyEndsTheSaver) {
  WriteGrammar("[A]\n x\n[Phrase]");
  ShowAndActivate();
  platform::Rect before = Window().bounds;
  int ticks_inside = 0;
  platform.inside_error_box = [&](FakePlatform& p) {
    for (int i = 0; i < 3; ++i) ticks_inside += p.saver->Tick() ? 1 : 0;
  };
  Window().Tick();
  EXPECT_EQ(ticks_inside, 3);
  EXPECT_EQ(platform.error_boxes, 1);
  EXPECT_EQ(platform.most_open_error_boxes, 1);
  EXPECT_EQ(platform.error_text, "Index de liste hors limites (3)");
  // The label keeps its text and place.
  EXPECT_EQ(Window().caption, "Jacassine : des phrases au hasard");
  EXPECT_EQ(Window().bounds, before);
  // The box closed, ticks that fail again open none, however many come before the user's key,
  // and that key ends the saver.
  for (int tick = 0; tick < 100; ++tick) Window().Tick();
  EXPECT_EQ(platform.error_boxes, 1);
  EXPECT_EQ(Window().caption, "Jacassine : des phrases au hasard");
  Send({platform::InputKind::kKey, true, {}});
  EXPECT_EQ(Window().closes, 1);
}

// Sentences that fail now and then: the first failure shows its box, the good ones still show,
// and a later failure keeps the label as it is, without a box.
TEST_F(SaverTest, AfterTheFirstFailingSentenceTheGoodOnesStillShowAndNoOtherBoxOpens) {
  WriteGrammar("[Phrase]\n \"bon\"\n [X]\n;\n[X]");
  ShowAndActivate();
  random.Push(1);  // [X], which runs into the end of the file
  Window().Tick();
  EXPECT_EQ(platform.error_boxes, 1);
  random.Push(0);  // "bon"
  Window().Tick();
  EXPECT_EQ(Window().caption, "Bon");
  random.Push(1);
  Window().Tick();
  EXPECT_EQ(Window().caption, "Bon");
  EXPECT_EQ(platform.error_boxes, 1);
}

}  // namespace
}  // namespace jacassine::testing
