// Odd command lines: what the user gets is the saver, the dialog, or nothing, decided by the first
// argument alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/startup.hpp"
#include "support/fake_platform.hpp"
#include "support/scripted_random.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::startup {
namespace {

using namespace std::string_literals;

enum class Shown { kNothing, kSaver, kDialog };

// Runs the program on `command_line` and reports the window the user saw.
Shown WhatShows(const std::string& command_line) {
  testing::TempDir dir;
  testing::FakePlatform platform;
  testing::ScriptedRandom random;
  platform.executable_path = (dir.path() / "jacassine.scr").string();
  dir.Write("jacassine.gra", "[Phrase]\n \"x\"\n;");
  Shown shown = Shown::kNothing;
  platform.loop_body = [&](testing::FakePlatform& p, platform::InputSink& sink) {
    if (p.saver != nullptr) {
      shown = Shown::kSaver;
      sink.HandleInput({platform::InputKind::kKey, true, {}});  // the user presses a key
    } else if (p.dialog != nullptr) {
      shown = Shown::kDialog;
      p.dialog->events.CancelPressed();
    }
  };
  EXPECT_EQ(RunStartup(platform, SplitArguments(command_line), random), 0);
  EXPECT_EQ(platform.error_boxes, 0);
  return shown;
}

TEST(OddCommandLines, VeryLongArguments) {
  const std::string long_text(1u << 20, 'x');
  EXPECT_EQ(WhatShows("/S " + long_text), Shown::kSaver);    // the second argument is ignored
  EXPECT_EQ(WhatShows("/S" + long_text), Shown::kNothing);   // text attached to the switch
  EXPECT_EQ(WhatShows(long_text + " /S"), Shown::kNothing);  // only the first argument counts
  std::string many;
  for (int i = 0; i < 100000; ++i) many += "/S ";
  EXPECT_EQ(WhatShows(many), Shown::kSaver);
}

TEST(OddCommandLines, BytesAbove0x7F) {
  EXPECT_EQ(WhatShows("/\xD3"), Shown::kNothing);   // only a to z are upper-cased
  EXPECT_EQ(WhatShows("\xA0/S"), Shown::kNothing);  // a no-break space is no separator
  EXPECT_EQ(WhatShows("/S\xFF"), Shown::kNothing);
  EXPECT_EQ(WhatShows("/S \xE9\xFF\x80"), Shown::kSaver);
}

TEST(OddCommandLines, OnlyQuotesAreAnEmptyCommandLine) {
  // Like no argument at all, which is how the shell asks to configure a saver.
  EXPECT_EQ(WhatShows(""), Shown::kDialog);
  EXPECT_EQ(WhatShows("\"\""), Shown::kDialog);
  EXPECT_EQ(WhatShows(std::string(100000, '"')), Shown::kDialog);
  EXPECT_EQ(WhatShows("\"\"/\"S\"\""), Shown::kSaver);  // quotes inside the switch are dropped too
}

TEST(OddCommandLines, TabsAndControlCharactersSeparate) {
  EXPECT_EQ(WhatShows("\t/S\t"), Shown::kSaver);
  EXPECT_EQ(WhatShows("\x01/s\x1F"
                      "extra"),
            Shown::kSaver);
  EXPECT_EQ(WhatShows("\x0B\x0C/c\r\n1234"), Shown::kDialog);
  EXPECT_EQ(WhatShows("/\0S"s), Shown::kNothing);   // a NUL separates like any control byte
  EXPECT_EQ(WhatShows("/S\x7F"), Shown::kNothing);  // DEL is above 0x20: part of the argument
  EXPECT_EQ(WhatShows(std::string(1u << 20, '\t')), Shown::kDialog);
}

}  // namespace
}  // namespace jacassine::startup
