// The input filter where the platform knows no mouse position at the show step (Wayland): the
// first move over any of the saver's windows gives the start position, later moves are compared
// with it.
#include <gtest/gtest.h>

#include "saver_fixture.hpp"

namespace jacassine::testing {
namespace {

using platform::InputKind;

class LearntStartPositionTest : public SaverTest {
 protected:
  LearntStartPositionTest() {
    WriteGrammar(kTwoSentences);
    platform.monitors = {{{0, 0, 1024, 768}, 96}, {{1024, 0, 800, 600}, 96}};
    Window().knows_cursor = false;
    Window().cursor = {0, 0};  // what such a platform reports: nothing to go by
    ShowAndActivate();
  }
};

TEST_F(LearntStartPositionTest, TheShowStepAsksNoPositionAndTheFirstMoveClosesNothing) {
  EXPECT_FALSE(Screen().StartCursorPosKnown());
  EXPECT_EQ(platform.log.IndexOf("CursorPos"), -1);
  MoveMouse(700, 500);  // far from (0, 0)
  EXPECT_EQ(Window().closes, 0);
  EXPECT_TRUE(Screen().StartCursorPosKnown());
  EXPECT_EQ(Screen().StartCursorPos(), (platform::Point{700, 500}));
}

TEST_F(LearntStartPositionTest, LaterMovesAreMeasuredFromTheLearntPosition) {
  // Learnt over the second monitor.
  MoveMouse(1124, 50);
  struct Case {
    int x;
    int y;
    bool closes;
  };
  const Case cases[] = {
      {1127, 50, false}, {1129, 55, false}, {1119, 45, false}, {1130, 50, true},
      {1124, 44, true},  {1124, 50, false}, {100, 50, true},
  };
  for (const Case& c : cases) {
    const int before = Window().closes;
    MoveMouse(c.x, c.y);
    EXPECT_EQ(Window().closes - before, c.closes ? 1 : 0) << c.x << ", " << c.y;
  }
}

TEST_F(LearntStartPositionTest, KeysCloseButClicksAndTheWheelTeachNoPosition) {
  // Buttons and the wheel are no moves: the first move after them is still the start.
  for (const platform::InputEvent input : {platform::InputEvent{InputKind::kButton, true, {}},
                                           platform::InputEvent{InputKind::kButton, false, {}},
                                           platform::InputEvent{InputKind::kWheel, false, {}}}) {
    Send(input);
  }
  EXPECT_FALSE(Screen().StartCursorPosKnown());
  MoveMouse(10, 10);
  EXPECT_EQ(Window().closes, 0);
  Send({InputKind::kKey, true, {}});
  EXPECT_EQ(Window().closes, 1);
}

}  // namespace
}  // namespace jacassine::testing
