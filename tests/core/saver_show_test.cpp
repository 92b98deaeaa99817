// The saver screen's creation, show step and hide step.
#include <gtest/gtest.h>

#include "saver_fixture.hpp"

namespace jacassine::testing {
namespace {

TEST_F(SaverTest, CreationShowsTheDesignLabelSizedToItsCaptionAndStartsTheTimer) {
  FakeSaverWindow& window = Window();
  EXPECT_EQ(window.caption, "Jacassine : des phrases au hasard");
  EXPECT_EQ(window.font, (platform::Font{255, 20, "Arial", 96}));  // 27 px
  // 33 characters of 10 px wrapped within 139 px: "Jacassine :" (110), "des phrases" (110),
  // "au hasard" (90); three lines of 27.
  EXPECT_EQ(window.bounds, (platform::Rect{64, 8, 110, 81}));
  EXPECT_TRUE(window.timer_running);
  EXPECT_EQ(window.timer_interval, 4000u);
  EXPECT_EQ(window.cursor_counter, 0);
  EXPECT_EQ(app->OnInput, nullptr);
}

TEST_F(SaverTest, ShowStepRecordsTheCursorInstallsTheFilterHidesTheCursorLoadsAndSeeds) {
  WriteGrammar(kTwoSentences);
  Window().cursor = {300, 200};
  Screen().WindowShown();
  EXPECT_EQ(Screen().StartCursorPos(), (platform::Point{300, 200}));
  EXPECT_NE(app->OnInput, nullptr);
  EXPECT_EQ(Window().cursor_counter, -1);
  ASSERT_NE(Screen().Grammar(), nullptr);
  EXPECT_EQ(Screen().Grammar()->size(), 4u);  // the closing comment line stays
  EXPECT_EQ(random.seeds, 1);
  EXPECT_EQ(platform.error_boxes, 0);
  EXPECT_LT(platform.log.IndexOf("CursorPos"), platform.log.IndexOf("ShowCursor(false)"));

  // A second show event while shown changes nothing: the cursor counter stays balanced.
  Screen().WindowShown();
  EXPECT_EQ(Window().cursor_counter, -1);
  EXPECT_EQ(random.seeds, 1);
}

TEST_F(SaverTest, MissingGrammarShowsTheBoxAfterTheFilterAndCursorAndSkipsTheSeeding) {
  bool filter_installed = false;
  int cursor_in_box = 0;
  platform.inside_error_box = [&](FakePlatform& p) {
    filter_installed = app->OnInput != nullptr;
    cursor_in_box = p.saver->cursor_counter;
    // Mouse movement while the box is open closes nothing.
    MoveMouse(900, 700);
  };
  Screen().WindowShown();
  EXPECT_EQ(platform.error_boxes, 1);
  EXPECT_EQ(platform.error_caption, "jacassine");
  EXPECT_EQ(platform.error_text, "Ne peut ouvrir le fichier " + grammar_path + ".");
  EXPECT_TRUE(filter_installed);
  EXPECT_EQ(cursor_in_box, -1);
  EXPECT_EQ(Window().closes, 0);
  EXPECT_EQ(random.seeds, 0);
  ASSERT_NE(Screen().Grammar(), nullptr);
  EXPECT_TRUE(Screen().Grammar()->empty());

  // The first movement after the box is measured against the position recorded before it.
  MoveMouse(Window().cursor.x + 6, Window().cursor.y);
  EXPECT_EQ(Window().closes, 1);
}

TEST_F(SaverTest, DestroyingAShownScreenRunsTheHideStep) {
  WriteGrammar(kTwoSentences);
  ShowAndActivate();
  screen.reset();
  EXPECT_EQ(app->OnInput, nullptr);
  const auto& log = platform.log;
  int shown = log.IndexOf("ShowCursor(true)");
  EXPECT_GE(shown, 0);
  EXPECT_LT(shown, log.IndexOf("DestroySaverWindow"));
  EXPECT_EQ(log.Count("ShowCursor(true)"), 1);
}

TEST_F(SaverTest, HideStepReleasesTheGrammarRemovesTheFilterAndShowsTheCursor) {
  WriteGrammar(kTwoSentences);
  Screen().WindowShown();
  Screen().OnHidden();
  EXPECT_EQ(Screen().Grammar(), nullptr);
  EXPECT_EQ(app->OnInput, nullptr);
  EXPECT_EQ(Window().cursor_counter, 0);
}

TEST_F(SaverTest, DestroyingANeverShownScreenLeavesTheCursorAlone) {
  Screen();
  screen.reset();
  EXPECT_EQ(platform.log.Count("ShowCursor(true)"), 0);
  EXPECT_EQ(platform.log.Count("DestroySaverWindow"), 1);
}

}  // namespace
}  // namespace jacassine::testing
