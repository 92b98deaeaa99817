// The saver screen's input filter and its recall.
#include <gtest/gtest.h>

#include "saver_fixture.hpp"

namespace jacassine::testing {
namespace {

using platform::InputEvent;
using platform::InputKind;

// Sends input through the application's handler to a saver screen shown with the cursor at (500,
// 400), and counts the close requests its fake window receives. A close request leaves the fake
// usable, so one test can run many inputs in a row. Recall is checked on the same fixture by its
// restore and front counts, and the sorting of keys into ordinary and system ones without any
// window.
class InputFilterTest : public SaverTest {
 protected:
  InputFilterTest() {
    WriteGrammar(kTwoSentences);
    // Must come before the show step, which records this point as the one moves are measured from.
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
  // The axes are judged apart: (505, 405) is about 7 pixels away in a straight line and still
  // keeps the saver, while (506, 400) closes it.
  const Case cases[] = {
      {500, 400, false}, {505, 405, false}, {495, 395, false}, {505, 395, false}, {506, 400, true},
      {494, 400, true},  {500, 406, true},  {500, 394, true},  {506, 406, true},  {0, 0, true},
  };
  for (const Case& c : cases) {
    // Nothing resets the count between cases, so each one checks only what it adds.
    int before = Window().closes;
    MoveMouse(c.x, c.y);
    EXPECT_EQ(Window().closes - before, c.closes ? 1 : 0) << c.x << ", " << c.y;
  }
}

TEST_F(InputFilterTest, DriftIsMeasuredFromTheRecordedPositionNotTheLastMove) {
  // Each step is one pixel from the last, so a filter comparing neighbouring moves would never
  // close; 506 is 6 from the recorded 500.
  for (int x = 501; x <= 505; ++x) MoveMouse(x, 400);
  EXPECT_EQ(Window().closes, 0);
  MoveMouse(506, 400);
  EXPECT_EQ(Window().closes, 1);
}

TEST_F(InputFilterTest, AnOrdinaryKeyGoingDownClosesEverythingElsePasses) {
  struct Case {
    const char* name;
    InputEvent input;
    bool closes;
  };
  // Buttons and the wheel come with a position far from the recorded one: only moves count.
  const Case cases[] = {
      {"key down", {InputKind::kKey, true, {0, 0}}, true},
      {"key up", {InputKind::kKey, false, {0, 0}}, false},
      {"system key down (Alt, F10)", {InputKind::kSystemKey, true, {0, 0}}, false},
      {"system key up", {InputKind::kSystemKey, false, {0, 0}}, false},
      {"button down", {InputKind::kButton, true, {0, 0}}, false},
      {"button up", {InputKind::kButton, false, {0, 0}}, false},
      {"wheel", {InputKind::kWheel, false, {0, 0}}, false},
  };
  for (const Case& c : cases) {
    int before = Window().closes;
    Send(c.input);
    EXPECT_EQ(Window().closes - before, c.closes ? 1 : 0) << c.name;
  }
}

TEST(KeyKind, F10AltAndAltWithoutCtrlAreSystemKeys) {
  struct Case {
    bool f10, alt, ctrl;
    InputKind kind;
  };
  // Ctrl cancels Alt but not F10: with all three set the key is still a system key.
  const Case cases[] = {
      {false, false, false, InputKind::kKey},      {true, false, false, InputKind::kSystemKey},
      {false, true, false, InputKind::kSystemKey}, {false, true, true, InputKind::kKey},  // AltGr
      {true, true, true, InputKind::kSystemKey},   {false, false, true, InputKind::kKey},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::KeyKind(c.f10, c.alt, c.ctrl), c.kind) << c.f10 << c.alt << c.ctrl;
  }
}

TEST_F(InputFilterTest, RecallRestoresAMinimisedSaverOrBringsItToTheFront) {
  Screen().RecallRequested();
  EXPECT_EQ(Window().fronts, 1);
  EXPECT_EQ(Window().restores, 0);
  // A minimised window is restored only: the front count stays at 1 from the first recall.
  Window().iconic = true;
  Screen().RecallRequested();
  EXPECT_EQ(Window().restores, 1);
  EXPECT_EQ(Window().fronts, 1);
  EXPECT_EQ(Window().closes, 0);
}

}  // namespace
}  // namespace jacassine::testing
