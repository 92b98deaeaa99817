// The saver over several monitors: a cover on each one but the primary, sentences that land wholly
// inside one monitor, input compared in screen coordinates, and monitors that come and go.
#include <gtest/gtest.h>

#include "saver_fixture.hpp"

namespace jacassine::testing {
namespace {

using platform::Monitor;
using platform::Rect;

const Monitor kPrimary{{0, 0, 1024, 768}, 96};
const Monitor kRight{{1024, 0, 800, 600}, 96};
// Left of the primary, so at negative coordinates, taller than the others, and at 144 dpi.
const Monitor kLeftTall{{-1280, -100, 1280, 1024}, 144};

class MonitorsTest : public SaverTest {
 protected:
  MonitorsTest() { WriteGrammar(kTwoSentences); }

  void Start(std::vector<Monitor> monitors) {
    platform.monitors = std::move(monitors);
    ShowAndActivate();
    random.ranges.clear();
  }

  // One tick, drawing "Le chien court vite." (2 words a line at 110 px) and then `draws`.
  void Tick(std::vector<int> draws) {
    random.Push(1);
    for (int draw : draws) random.Push(draw);
    ASSERT_TRUE(Window().Tick());
  }

  // How many windows show the label now.
  int LabelsShown() {
    int shown = Window().caption.empty() ? 0 : 1;
    for (const FakeCoverWindow* cover : platform.covers) shown += cover->has_label ? 1 : 0;
    return shown;
  }
};

TEST_F(MonitorsTest, OneMonitorDrawsAsASingleScreenAndOpensNoCover) {
  for (const auto& monitors : {std::vector<Monitor>{kPrimary}, std::vector<Monitor>{}}) {
    SaverTest::screen.reset();
    Start(monitors);
    Tick({100, 200});
    EXPECT_TRUE(platform.covers.empty());
    EXPECT_EQ(random.ranges, (std::vector<int>{2, 768 - 54, 1024 - 110}));
    EXPECT_EQ(Window().bounds, (Rect{200, 100, 110, 54}));
  }
}

TEST_F(MonitorsTest, EveryOtherMonitorGetsACoverAtTheActivation) {
  platform.monitors = {kPrimary, kRight, kLeftTall};
  Screen().WindowShown();
  EXPECT_TRUE(platform.covers.empty());
  Screen().WindowActivated();
  ASSERT_EQ(platform.covers.size(), 2u);
  EXPECT_EQ(platform.covers[0]->monitor, kRight);
  EXPECT_EQ(platform.covers[1]->monitor, kLeftTall);
  EXPECT_LT(platform.log.IndexOf("Maximize"), platform.log.IndexOf("CreateCover(1024,0)"));
  EXPECT_EQ(platform.monitor_events, &Screen());

  SaverTest::screen.reset();
  EXPECT_TRUE(platform.covers.empty());
  EXPECT_EQ(platform.monitor_events, nullptr);
}

// Each case: the monitors, the monitor drawn, top and left; where the label lands (client bounds in
// the window of that monitor, the saver window for the primary) and the draws asked for.
struct PlacementCase {
  std::vector<Monitor> monitors;
  std::vector<int> draws;
  Monitor on;
  Rect bounds;
  std::vector<int> ranges;
};

TEST_F(MonitorsTest, EachSentenceLandsWhollyInsideTheMonitorDrawnFirst) {
  const std::vector<PlacementCase> cases = {
      {{kPrimary, kRight},
       {0, 100, 200},
       kPrimary,
       {200, 100, 110, 54},
       {2, 2, 768 - 54, 1024 - 110}},
      {{kPrimary, kRight}, {1, 545, 689}, kRight, {689, 545, 110, 54}, {2, 2, 600 - 54, 800 - 110}},
      // At 144 dpi the 20-point font is 40 pixels high: "Le chien" / "court vite." in 80.
      {{kPrimary, kRight, kLeftTall},
       {2, 943, 0},
       kLeftTall,
       {0, 943, 110, 80},
       {2, 3, 1024 - 80, 1280 - 110}},
      {{kPrimary, kRight, kLeftTall},
       {1, 0, 0},
       kRight,
       {0, 0, 110, 54},
       {2, 3, 600 - 54, 800 - 110}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "monitor at " << c.on.bounds.left);
    SaverTest::screen.reset();
    Start(c.monitors);
    Tick(c.draws);
    EXPECT_EQ(random.ranges, c.ranges);
    EXPECT_EQ(LabelsShown(), 1);
    if (c.on == kPrimary) {
      EXPECT_EQ(Window().bounds, c.bounds);
      EXPECT_EQ(Screen().LabelMonitor(), std::nullopt);
    } else {
      FakeCoverWindow* cover = platform.CoverAt(c.on.bounds.left, c.on.bounds.top);
      ASSERT_NE(cover, nullptr);
      EXPECT_EQ(cover->caption, "Le chien court vite.");
      EXPECT_EQ(cover->bounds, c.bounds);
      EXPECT_EQ(PixelHeight(cover->font), c.on.dpi == 144 ? -40 : -27);
      EXPECT_EQ(Screen().LabelMonitor(), c.on.bounds);
    }
  }
}

TEST_F(MonitorsTest, TheLabelMovesBetweenMonitorsAndIsShownOnceAtATime) {
  Start({kPrimary, kRight, kLeftTall});
  Tick({1, 0, 0});
  Tick({2, 0, 0});
  EXPECT_FALSE(platform.CoverAt(1024, 0)->has_label);
  EXPECT_TRUE(platform.CoverAt(-1280, -100)->has_label);
  Tick({0, 0, 0});
  EXPECT_EQ(LabelsShown(), 1);
  EXPECT_EQ(Window().caption, "Le chien court vite.");
  EXPECT_EQ(PixelHeight(Window().font), -27);  // back at the primary's 96 dpi
  Tick({1, 0, 0});
  EXPECT_EQ(LabelsShown(), 1);
  EXPECT_EQ(Window().caption, "");
}

TEST_F(MonitorsTest, ALabelLargerThanItsMonitorGoesToThatMonitorsZero) {
  const Monitor small{{1024, 0, 100, 40}, 96};
  Start({kPrimary, small});
  Tick({1});
  EXPECT_EQ(random.ranges, (std::vector<int>{2, 2, 40 - 54, 100 - 110}));
  EXPECT_EQ(platform.CoverAt(1024, 0)->bounds, (Rect{0, 0, 110, 54}));
}

// Each case: where the cursor was at the show step, where a move goes (in screen coordinates,
// whichever window it comes to), and whether it closes.
struct MoveCase {
  platform::Point start;
  platform::Point at;
  bool closes;
};

TEST_F(MonitorsTest, MovesAreComparedInScreenCoordinatesOverEveryMonitor) {
  const std::vector<MoveCase> cases = {
      // Over the monitor left of the primary, at negative coordinates.
      {{2, 400}, {-3, 400}, false},
      {{2, 400}, {-4, 400}, true},
      {{2, 0}, {-2, 5}, false},
      {{2, 0}, {-2, -6}, true},
      // Over the monitor on the right.
      {{1020, 300}, {1025, 300}, false},
      {{1020, 300}, {1026, 300}, true},
      // Over the primary.
      {{500, 400}, {505, 395}, false},
      {{500, 400}, {494, 400}, true},
      {{2, 3}, {2, -2}, false},
      {{2, 3}, {2, -3}, true},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "start " << c.start.x << "," << c.start.y << " at " << c.at.x << "," << c.at.y);
    SaverTest::screen.reset();
    Screen();
    Window().cursor = c.start;
    Start({kPrimary, kRight, kLeftTall});
    MoveMouse(c.at.x, c.at.y);
    EXPECT_EQ(Window().closes, c.closes ? 1 : 0);
  }
}

TEST_F(MonitorsTest, AKeyWhileTheCoversAreUpEndsTheSaver) {
  Start({kPrimary, kRight});
  Send({platform::InputKind::kKey, true, {}});
  EXPECT_EQ(Window().closes, 1);
}

TEST_F(MonitorsTest, AMonitorRemovedBetweenTicksTakesItsCoverAndTheNextSentenceLandsOnOneLeft) {
  Start({kPrimary, kRight, kLeftTall});
  Tick({1, 0, 0});  // on the right
  platform.monitors = {kPrimary, kLeftTall};
  Tick({1, 0, 0});  // two monitors left: the second is now the tall one
  EXPECT_EQ(platform.log.Count("DestroyCover(1024,0)"), 1);
  ASSERT_EQ(platform.covers.size(), 1u);
  EXPECT_TRUE(platform.covers[0]->has_label);
  EXPECT_EQ(Screen().LabelMonitor(), kLeftTall.bounds);

  // Down to one monitor: the single screen's draws again, on the saver window.
  platform.monitors = {kPrimary};
  random.ranges.clear();
  Tick({100, 200});
  EXPECT_TRUE(platform.covers.empty());
  EXPECT_EQ(random.ranges, (std::vector<int>{2, 768 - 54, 1024 - 110}));
  EXPECT_EQ(Window().bounds, (Rect{200, 100, 110, 54}));
  EXPECT_EQ(LabelsShown(), 1);
}

TEST_F(MonitorsTest, TheCoversFollowTheMonitorsAsTheyAreReported) {
  Start({kPrimary});
  platform.monitors = {kPrimary, kRight};
  platform.monitor_events->MonitorsChanged();
  ASSERT_EQ(platform.covers.size(), 1u);
  EXPECT_EQ(platform.covers[0]->monitor, kRight);
  Tick({1, 0, 0});
  ASSERT_TRUE(platform.covers[0]->has_label);

  // The monitor showing the label goes: its cover closes with the label, and nothing is shown
  // until the next sentence.
  platform.monitors = {kPrimary, kLeftTall};
  platform.monitor_events->MonitorsChanged();
  ASSERT_EQ(platform.covers.size(), 1u);
  EXPECT_EQ(platform.covers[0]->monitor, kLeftTall);
  EXPECT_EQ(LabelsShown(), 0);
  EXPECT_EQ(Screen().LabelMonitor(), std::nullopt);
  Tick({0, 0, 0});
  EXPECT_EQ(Window().caption, "Le chien court vite.");
  EXPECT_EQ(LabelsShown(), 1);
  EXPECT_EQ(platform.log.Count("Maximize"), 1);
  EXPECT_EQ(platform.error_boxes, 0);
}

TEST_F(MonitorsTest, TheSaverWindowFollowsThePrimaryMonitor) {
  Start({kPrimary, kRight});
  Tick({1, 0, 0});
  // The right monitor becomes the primary one: it loses its cover, the saver window moves there.
  platform.monitors = {kRight};
  platform.monitor_events->MonitorsChanged();
  EXPECT_TRUE(platform.covers.empty());
  EXPECT_EQ(platform.log.Count("Maximize"), 2);
  EXPECT_EQ(LabelsShown(), 0);
  Tick({0, 0});
  EXPECT_EQ(LabelsShown(), 1);
}

}  // namespace
}  // namespace jacassine::testing
