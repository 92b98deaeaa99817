// The display cycle every sentence window shares, and its interval timer, over fake surfaces.
#include "display/sentence_display.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.hpp"
#include "display/sentence_timer.hpp"
#include "support/fake_platform.hpp"
#include "support/scripted_random.hpp"

namespace jacassine::display {
namespace {

using testing::FakeCoverWindow;
using testing::FakePlatform;
using testing::ScriptedRandom;

// Runs the display cycle against a fake cover window: a caption is measured and wrapped, given a
// random place in the area, then shown on the surface, while the display keeps its own record of
// the label. The tests compare that record with what reached the surface, and with the ranges
// asked of the random source. The interval timer is tested apart, on a fake saver window that
// counts timer starts and can refuse them.
class SentenceDisplayTest : public ::testing::Test {
 protected:
  FakePlatform platform;
  std::vector<FakeCoverWindow*> live;
  // Declared last because it is built from the platform's log and the live list, and members are
  // constructed in declaration order.
  FakeCoverWindow surface{platform.log, platform::Monitor{{0, 0, 800, 600}, 96}, live};
};

TEST_F(SentenceDisplayTest, ANewCaptionIsSizedAtTheOldWidthThenPlacedTopFirstWithinTheArea) {
  struct Case {
    const char* caption;
    // For "le chien court vite", "le chien court" needs 140 pixels, one over 139, so the lines are
    // "le chien" and "court vite": 100 by 54. The room left is 600 - 54 = 546 and 800 - 100 = 700.
    platform::Size area;
    std::vector<int> draws;
    std::vector<int> ranges;  // the room asked for: top, then left
    platform::Rect bounds;
  };
  // 10 pixels a character, lines 27 high, wrapped within the label's 139 pixels.
  const Case cases[] = {
      {"un chat dort", {800, 600}, {100, 30}, {573, 680}, {30, 100, 120, 27}},
      {"le chien court vite", {800, 600}, {0, 0}, {546, 700}, {0, 0, 100, 54}},
      // A label wider or higher than the area goes to its edge: a draw over no room gives 0.
      {"anticonstitutionnellement", {200, 20}, {}, {-7, -50}, {0, 0, 250, 27}},
  };
  for (const Case& c : cases) {
    // A fresh display for each case, since a label keeps the width of its last caption and the
    // next one would wrap within that instead of 139.
    SentenceDisplay display(platform, {"", kLabelDesignFont, kLabelDesignBounds});
    ScriptedRandom random(c.draws);
    display.ShowNew(surface, c.caption, c.area, random);
    EXPECT_EQ(random.ranges, c.ranges) << c.caption;
    EXPECT_EQ(display.Current().Bounds, c.bounds) << c.caption;
    EXPECT_EQ(surface.bounds, c.bounds) << c.caption;
    EXPECT_EQ(surface.caption, c.caption);
  }
}

TEST_F(SentenceDisplayTest, FitKeepsThePlaceAndShowResolvesASystemColour) {
  platform::Font font = kLabelDesignFont;
  font.color = static_cast<std::int32_t>(0x80000008);
  SentenceDisplay display(platform, {"aaaa bbbb", font, {5, 6, 45, 0}});
  // 90 pixels of text in a width of 45 give two lines of 40, so 54 high. Fit only updates the
  // record; the surface gets its label from Show.
  display.Fit(surface);
  EXPECT_EQ(display.Current().Bounds, (platform::Rect{5, 6, 40, 54}));
  EXPECT_FALSE(surface.has_label);
  display.Show(surface);
  EXPECT_EQ(surface.font.color, 0x00F00008);
  // The record keeps the system colour as given; only the surface's copy is resolved.
  EXPECT_EQ(display.Current().Font.color, static_cast<std::int32_t>(0x80000008));
}

TEST(SentenceTimer, TheSameIntervalKeepsTheCountdownZeroStopsARefusalRaises) {
  testing::FakeCallLog log;
  testing::NullSaverEvents events;
  testing::FakeSaverWindow* slot = nullptr;
  testing::FakeSaverWindow window(log, events, slot);
  SentenceTimer timer(window);
  struct Step {
    unsigned interval;
    int starts;
    bool running;
  };
  // Starts are a running total. The last 7000 starts again although it was the interval before the
  // stop, because the zero between them replaced it.
  const Step steps[] = {{0, 0, false}, {4000, 1, true}, {4000, 1, true}, {7000, 2, true},
                        {0, 2, false}, {0, 2, false},   {7000, 3, true}};
  for (const Step& step : steps) {
    timer.Set(step.interval);
    EXPECT_EQ(window.timer_starts, step.starts) << step.interval;
    EXPECT_EQ(window.timer_running, step.running) << step.interval;
    EXPECT_EQ(timer.Interval(), step.interval);
  }
  // Only the first zero after a running timer stops it: going from 4000 to 7000 starts anew
  // without a stop, and a zero while stopped asks nothing.
  EXPECT_EQ(log.Count("StopTimer"), 1);
  window.refuse_timers = true;
  try {
    // Differs from the 7000 now running, as an equal interval would return without asking the
    // window and could not be refused.
    timer.Set(5000);
    ADD_FAILURE() << "a refused timer raised nothing";
  } catch (const base::Error& error) {
    EXPECT_STREQ(error.what(), kNoTimersMessage);
  }
}

}  // namespace
}  // namespace jacassine::display
