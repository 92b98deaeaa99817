/*
 * Checks the texts Application derives, the title and the error box's message, then its behaviour:
 * errors caught by Guard, window roles and the input filter. A FakePlatform made afresh in each
 * behaviour test records the boxes, so their count starts at zero and their text can be read back.
 */
#include "app/application.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/errors.hpp"
#include "support/fake_platform.hpp"

namespace jacassine::app {
namespace {

using testing::FakePlatform;

// The folders go first, then everything from the first dot; the first letter keeps its case and
// the rest is lowered. So "\xC9LAN\xC9.SCR" keeps its first \xC9 and turns the last into \xE9.
TEST(ApplicationTitle, FileNameCutAtFirstDotLowerAfterFirstLetter) {
  struct Case {
    const char* path;
    const char* title;
  };
  const Case cases[] = {
      {"C:\\WINDOWS\\JACASSINE.SCR", "Jacassine"},
      {"C:\\Saver\\jacassine.scr", "jacassine"},
      {"/opt/jacassine/bin/jacassine", "jacassine"},
      {"C:\\x\\Ma.Jacassine.v2.scr", "Ma"},  // the first dot, not the last
      {"C:\\dir.d\\SAVER", "Saver"},         // dots in folders do not count
      {"\xC9LAN\xC9.SCR", "\xC9lan\xE9"},    // "ÉLANÉ": accented capitals fold too
      {"JACASSINE", "Jacassine"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
}

// The dot is 0x2E: a message whose last byte is greater gets a full stop, while ")" (0x29) and "!"
// (0x21) do not. An empty message has no last byte and stays empty.
TEST(ErrorBoxText, FullStopWhenTheLastByteSortsAboveTheDot) {
  struct Case {
    const char* message;
    const char* text;
  };
  const Case cases[] = {
      {"Ne peut ouvrir le fichier C:\\a.gra", "Ne peut ouvrir le fichier C:\\a.gra."},
      {"Index de liste hors limites (3)", "Index de liste hors limites (3)"},  // ")" < "."
      {"D\xE9j\xE0 fini.", "D\xE9j\xE0 fini."},                                // "." itself
      {"Fini!", "Fini!"},
      {"Fini-", "Fini-"},       // "-" (0x2D) just below the dot
      {"Fini/", "Fini/."},      // "/" (0x2F) just above
      {"Caf\xE9", "Caf\xE9."},  // a byte above 0x7F compares unsigned
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
}

TEST(ApplicationGuard, ShowsTheErrorInTheStandardBoxAndGoesOn) {
  FakePlatform platform;
  Application application(platform);
  // Guard is noexcept: the error ends at the box, and the next handler runs as usual.
  application.Guard([] { throw base::FileOpenError("C:\\Jacassine\\JACASSINE.gra"); });
  EXPECT_EQ(platform.error_boxes, 1);
  EXPECT_EQ(platform.error_caption, "Jacassine");
  EXPECT_EQ(platform.error_text, "Ne peut ouvrir le fichier C:\\Jacassine\\JACASSINE.gra.");

  // An exception from outside the program's own error types takes the same path, full stop
  // included.
  application.Guard([] { throw std::runtime_error("boom"); });
  EXPECT_EQ(platform.error_boxes, 2);
  EXPECT_EQ(platform.error_text, "boom.");

  // A handler that throws nothing must open no box, so the count stays at 2.
  application.Guard([] {});
  EXPECT_EQ(platform.error_boxes, 2);
}

// NextWindowRole changes state: the first call takes the main role and later ones cannot get it
// back.
TEST(Application, TheFirstWindowCreatedIsTheMainWindow) {
  FakePlatform platform;
  Application application(platform);
  EXPECT_EQ(application.NextWindowRole(), platform::WindowRole::kMain);
  EXPECT_EQ(application.NextWindowRole(), platform::WindowRole::kOther);
  EXPECT_EQ(application.NextWindowRole(), platform::WindowRole::kOther);
}

TEST(ApplicationFilter, FedEveryInputExceptWhileAnErrorBoxIsOpen) {
  FakePlatform platform;
  Application application(platform);
  int seen = 0;
  application.HandleInput({platform::InputKind::kKey, true, {}});  // no filter: nothing happens
  application.OnInput = [&](const platform::InputEvent&) { ++seen; };
  application.HandleInput({platform::InputKind::kKey, true, {}});
  EXPECT_EQ(seen, 1);

  // The hook runs while the box is open, which lets the test send input from inside ShowException.
  // The filter must not see that move, so the count is still 1 afterwards.
  platform.inside_error_box = [&](FakePlatform&) {
    EXPECT_TRUE(application.ErrorBoxOpen());
    application.HandleInput({platform::InputKind::kMove, false, {}});
  };
  application.ShowException("erreur");
  EXPECT_EQ(seen, 1);
  // The flag has to drop once the box closes, or the filter would stay cut off; the next move
  // brings the count to 2.
  EXPECT_FALSE(application.ErrorBoxOpen());
  application.HandleInput({platform::InputKind::kMove, false, {}});
  EXPECT_EQ(seen, 2);
}

// The test calls no Guard itself, so HandleInput must catch what the filter throws. The final \xE9
// is above the dot, hence the added full stop.
TEST(ApplicationFilter, AnErrorInTheFilterGoesToTheBox) {
  FakePlatform platform;
  Application application(platform);
  application.OnInput = [](const platform::InputEvent&) { throw base::Error("cass\xE9"); };
  application.HandleInput({});
  EXPECT_EQ(platform.error_text, "cass\xE9.");
}

}  // namespace
}  // namespace jacassine::app
