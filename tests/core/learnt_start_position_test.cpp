// The input filter where the platform knows no mouse position at the show step (Wayland): the
// first move over any of the saver's windows gives the start position, later moves are compared
// with it.
#include <gtest/gtest.h>

#include "saver_fixture.hpp"

namespace jacassine::testing {
namespace {

namespace wm = platform::wm;

class LearntStartPositionTest : public SaverTest {
 protected:
  LearntStartPositionTest() {
    WriteGrammar(kTwoSentences);
    platform.monitors = {{{0, 0, 1024, 768}, 96}, {{1024, 0, 800, 600}, 96}};
    Window().knows_cursor = false;
    Window().cursor = {0, 0};  // what such a platform reports: nothing to go by
    ShowAndActivate();
  }
  void MoveOver(std::uintptr_t window, int x, int y) {
    app->HandleMessage({wm::kMouseMove, 0, platform::MouseLParam(x, y), window});
  }
  std::uintptr_t CoverHandle() { return platform.covers.at(0)->handle; }
};

TEST_F(LearntStartPositionTest, TheShowStepAsksNoPositionAndTheFirstMoveClosesNothing) {
  EXPECT_FALSE(Screen().StartCursorPosKnown());
  EXPECT_EQ(platform.log.IndexOf("CursorPos"), -1);
  MoveOver(FakePlatform::kSaverHandle, 700, 500);  // far from (0, 0)
  EXPECT_EQ(Window().closes, 0);
  EXPECT_TRUE(Screen().StartCursorPosKnown());
  EXPECT_EQ(Screen().StartCursorPos(), (platform::Point{700, 500}));
}

TEST_F(LearntStartPositionTest, LaterMovesAreMeasuredFromTheLearntPositionInScreenCoordinates) {
  // Learnt over the cover of the second monitor, at screen (1124, 50).
  MoveOver(CoverHandle(), 100, 50);
  struct Case {
    bool over_cover;
    int x;
    int y;
    bool closes;
  };
  const Case cases[] = {
      {true, 103, 50, false},  {true, 105, 55, false}, {true, 95, 45, false},
      {true, 106, 50, true},   {true, 100, 44, true},  {false, 1124, 50, false},
      {false, 1130, 50, true}, {false, 100, 50, true},
  };
  for (const Case& c : cases) {
    const int before = Window().closes;
    MoveOver(c.over_cover ? CoverHandle() : FakePlatform::kSaverHandle, c.x, c.y);
    EXPECT_EQ(Window().closes - before, c.closes ? 1 : 0)
        << (c.over_cover ? "cover " : "saver ") << c.x << ", " << c.y;
  }
}

TEST_F(LearntStartPositionTest, KeysCloseButClicksAndTheWheelTeachNoPosition) {
  // Buttons and the wheel are no moves: the first move after them is still the start.
  for (std::uint32_t message : {wm::kLButtonDown, wm::kLButtonUp, wm::kMouseWheel}) {
    app->HandleMessage({message, 0, platform::MouseLParam(300, 300), FakePlatform::kSaverHandle});
  }
  EXPECT_FALSE(Screen().StartCursorPosKnown());
  MoveOver(FakePlatform::kSaverHandle, 10, 10);
  EXPECT_EQ(Window().closes, 0);
  Send(wm::kKeyDown);
  EXPECT_EQ(Window().closes, 1);
}

}  // namespace
}  // namespace jacassine::testing
