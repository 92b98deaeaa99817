// The saver screen's input filter and its recall.
#include <gtest/gtest.h>

#include "saver_fixture.hpp"

namespace jacassine::testing {
namespace {

namespace wm = platform::wm;

class InputFilterTest : public SaverTest {
 protected:
  InputFilterTest() {
    WriteGrammar(kTwoSentences);
    Window().cursor = {500, 400};
    ShowAndActivate();
  }
};

TEST_F(InputFilterTest, FivePixelsOnEachAxisKeepTheSaverSixOnEitherCloseIt) {
  struct Case {
    int x;
    int y;
    bool closes;
  };
  const Case cases[] = {
      {500, 400, false}, {505, 405, false}, {495, 395, false}, {505, 395, false},
      {506, 400, true},  {494, 400, true},  {500, 406, true},  {500, 394, true},
      {506, 406, true},  {0, 0, true},
  };
  for (const Case& c : cases) {
    int before = Window().closes;
    MoveMouse(c.x, c.y);
    EXPECT_EQ(Window().closes - before, c.closes ? 1 : 0) << c.x << ", " << c.y;
  }
}

TEST_F(InputFilterTest, DriftIsMeasuredFromTheRecordedPositionNotTheLastMove) {
  for (int x = 501; x <= 505; ++x) MoveMouse(x, 400);
  EXPECT_EQ(Window().closes, 0);
  MoveMouse(506, 400);
  EXPECT_EQ(Window().closes, 1);
}

TEST_F(InputFilterTest, CoordinatesAreTheUnsignedLow16BitsOfLParam) {
  // A window-relative -1 arrives as 0xFFFF: far from 500, so it closes; bits above 32 are ignored.
  Send(wm::kMouseMove, (std::int64_t{0x7} << 32) | (400 << 16) | 503);
  EXPECT_EQ(Window().closes, 0);
  Send(wm::kMouseMove, platform::MouseLParam(-1, 400));
  EXPECT_EQ(Window().closes, 1);
}

TEST_F(InputFilterTest, KeysAndActivationMessagesCloseEverythingElsePasses) {
  struct Case {
    std::uint32_t message;
    bool closes;
  };
  const Case cases[] = {
      {wm::kKeyDown, true},       {wm::kActivate, true},     {wm::kActivateApp, true},
      {wm::kNcActivate, true},    {wm::kSysKeyDown, false},  {wm::kSysKeyUp, false},
      {wm::kKeyUp, false},        {wm::kChar, false},        {wm::kTimer, false},
      {wm::kLButtonDown, false},  {wm::kLButtonUp, false},   {wm::kRButtonDown, false},
      {wm::kRButtonUp, false},    {wm::kMButtonDown, false}, {wm::kMButtonUp, false},
      {wm::kMouseWheel, false},   {platform::WM_RECALL, false},
  };
  for (const Case& c : cases) {
    int before = Window().closes;
    // Buttons and wheel come with a position far from the recorded one: only moves count.
    Send(c.message, platform::MouseLParam(0, 0));
    EXPECT_EQ(Window().closes - before, c.closes ? 1 : 0) << std::hex << c.message;
  }
}

TEST_F(InputFilterTest, NeverSetsTheHandledFlag) {
  for (std::uint32_t message : {wm::kMouseMove, wm::kKeyDown, wm::kActivate, wm::kLButtonDown,
                                wm::kSysKeyDown}) {
    bool handled = false;
    Screen().InputFilter({message, 0, platform::MouseLParam(0, 0)}, handled);
    EXPECT_FALSE(handled) << std::hex << message;
  }
}

TEST_F(InputFilterTest, RecallRestoresAMinimisedSaverOrBringsItToTheFront) {
  Screen().RecallRequested();
  EXPECT_EQ(Window().fronts, 1);
  EXPECT_EQ(Window().restores, 0);
  Window().iconic = true;
  Screen().RecallRequested();
  EXPECT_EQ(Window().restores, 1);
  EXPECT_EQ(Window().fronts, 1);
  EXPECT_EQ(Window().closes, 0);
}

}  // namespace
}  // namespace jacassine::testing
