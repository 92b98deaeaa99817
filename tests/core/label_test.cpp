#include "display/label.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "support/fake_platform.hpp"

namespace jacassine::display {
namespace {

TEST(FontHeight, MinusSizeTimesDpiOver72RoundedHalfAwayFromZero) {
  struct Case {
    std::int32_t size;
    int dpi;
    int height;
  };
  const Case cases[] = {
      {20, 96, -27},   // 26.67
      {9, 96, -12},    // 12.0
      {10, 96, -13},   // 13.33
      {15, 120, -25},  // 25.0
      {3, 108, -5},    // 4.5 rounds away from zero
      {-3, 108, 5},    // a negative size gives the cell height, rounded the same way
      {20, 144, -40}, {0, 96, 0}, {INT_MAX, 96, 1},  // MulDiv overflows to -1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::PixelHeight(platform::Font{255, c.size, "Arial", c.dpi}), c.height)
        << c.size << " pt at " << c.dpi << " dpi";
  }
  EXPECT_EQ(base::MulDiv(7, 1, 0), -1);
  EXPECT_EQ(base::MulDiv(-7, 1, -2), 4);  // 3.5
  EXPECT_EQ(base::MulDiv(7, 1, -2), -4);
}

TEST(ApplyFontSettings, FaceCutTo31BytesAndAnEmptyFaceKeepsTheDesignFace) {
  platform::Font font = ApplyFontSettings(kLabelDesignFont, 0x00FF00, 12, "", 120);
  EXPECT_EQ(font, (platform::Font{0x00FF00, 12, "Arial", 120}));
  std::string long_face(40, 'x');
  font = ApplyFontSettings(kLabelDesignFont, -1, 20, long_face, 96);
  EXPECT_EQ(font.face, std::string(31, 'x'));
  EXPECT_EQ(font.color, -1);
  EXPECT_EQ(ApplyFontSettings(kLabelDesignFont, 1, 20, "Times New Roman", 96).face,
            "Times New Roman");
}

TEST(SizeLabel, WrapsWithinTheCurrentWidthAndTakesTheWidestLine) {
  // The fake measures 10 px a character and a line as high as the font.
  testing::FakeCallLog log;
  testing::NullSaverEvents events;
  testing::FakeSaverWindow* slot = nullptr;
  testing::FakeSaverWindow window(log, events, slot);
  platform::Font font{255, 15, "Arial"};  // 20 px at 96 dpi
  platform::Rect bounds{64, 8, 139, 64};

  // "aaaa bbbb cccc" in 139 px: "aaaa bbbb" (90) and "cccc" on two lines.
  bounds = SizeLabel(window, "aaaa bbbb cccc", font, bounds);
  EXPECT_EQ(bounds, (platform::Rect{64, 8, 90, 40}));
  // The next caption wraps within those 90 px, and the label narrows to its widest line.
  bounds = SizeLabel(window, "aaaaaaa bb", font, bounds);
  EXPECT_EQ(bounds, (platform::Rect{64, 8, 70, 40}));
  // A single word wider than the label widens it.
  bounds = SizeLabel(window, "abcdefghijkl", font, bounds);
  EXPECT_EQ(bounds, (platform::Rect{64, 8, 120, 20}));
  // An empty caption and a lone "&" are measured with a space after them: one line high.
  EXPECT_EQ(SizeLabel(window, "", font, bounds), (platform::Rect{64, 8, 10, 20}));
  EXPECT_EQ(SizeLabel(window, "&", font, bounds), (platform::Rect{64, 8, 10, 20}));
  // "&&" draws one "&"; "&x" draws x.
  EXPECT_EQ(SizeLabel(window, "a&&b &c", font, bounds), (platform::Rect{64, 8, 50, 20}));
}

TEST(DrawnColor, ANegativeColourIsTheSystemColourOfItsLowByte) {
  testing::FakePlatform platform;  // system colour n is 0x00F000nn
  EXPECT_EQ(DrawnColor(0x00FF8000, platform), 0x00FF8000);
  EXPECT_EQ(DrawnColor(0, platform), 0);
  EXPECT_EQ(DrawnColor(static_cast<std::int32_t>(0x80000008), platform), 0x00F00008);
  EXPECT_EQ(DrawnColor(-1, platform), 0x00F000FF);
}

}  // namespace
}  // namespace jacassine::display
