// The saver window against the real Win32 API: its class, what it reports, its timer, the
// recall handshake, and a label measured exactly as it is painted.
#include "frontends/win32/saver_window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/window_names.hpp"
#include "frontends/win32/win32_platform.hpp"
#include "ink.hpp"
#include "pump.hpp"

namespace jacassine::platform::win32 {
namespace {

using testing::Ink;
using testing::Log;
using testing::PumpPending;
using testing::PumpUntil;
using testing::ReadInk;

// The colour is a COLORREF with red in the lowest byte, so 255 is pure red, the same value the
// tests pass to ReadInk.
const Font kRedArial{255, 20, "Arial"};  // 27 px at 96 dpi

// Members are built in declaration order and destroyed in reverse. The log must come before the
// events that write to it, and the platform before the window it creates, so keep this order.
class SaverWindowTest : public ::testing::Test {
 protected:
  Log log;
  testing::RecordingSaverEvents events{log};
  Win32Platform platform{GetModuleHandleA(nullptr)};
  std::unique_ptr<SaverWindow> saver = platform.CreateSaverWindow(events, WindowRole::kMain);
  HWND window = static_cast<Win32SaverWindow&>(*saver).handle();

  // Showing comes first, as the saver is created hidden. PumpPending then dispatches messages for
  // about 100 ms, so the show and activation are in the log on return.
  void ShowMaximized() {
    ShowWindow(window, SW_SHOWNORMAL);
    saver->Maximize();
    PumpPending();
  }
};

TEST_F(SaverWindowTest, RegistersTheSaverClassAsABlackTopmostPopup) {
  EXPECT_EQ(FindWindowA(app::SaverClassName(), nullptr), window);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  EXPECT_STREQ(name, app::SaverClassName());
  // The mask picks out three styles and expects only WS_POPUP among them, so a caption or system
  // menu would fail here while other style bits are ignored.
  EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP);
  EXPECT_NE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND)),
            GetStockObject(BLACK_BRUSH));
  EXPECT_FALSE(IsWindowVisible(window));
  // Creation alone must report nothing; the show and activation events belong to ShowWindow.
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(SaverWindowTest, ReportsTheShowBeforeTheActivationAndMaximizesOverTheScreen) {
  ShowMaximized();
  ASSERT_GE(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0], "show");
  EXPECT_EQ(log.entries[1], "activate");
  // The show must be reported once in all, while the activation may come again.
  EXPECT_EQ(log.Count("show"), 1);
  EXPECT_EQ(saver->OuterSize(),
            (Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
}

// As the core does it: the activation maximises the window, while it is being shown.
class MaximizingEvents : public testing::RecordingSaverEvents {
 public:
  using RecordingSaverEvents::RecordingSaverEvents;
  // Null until the test sets it, because the events object has to exist before the window that
  // reports to it.
  SaverWindow* window = nullptr;
  void WindowActivated() override {
    RecordingSaverEvents::WindowActivated();
    if (window != nullptr) window->Maximize();
  }
};

// The test never calls Maximize itself, so the full-screen size can only come from the call made
// inside the activation handler.
TEST(SaverWindowActivationTest, MaximizingFromTheActivationCoversTheScreen) {
  Log log;
  MaximizingEvents events(log);
  Win32Platform platform(GetModuleHandleA(nullptr));
  std::unique_ptr<SaverWindow> saver = platform.CreateSaverWindow(events, WindowRole::kMain);
  // This has to precede ShowWindow, or the activation would find a null pointer and maximise
  // nothing.
  events.window = saver.get();
  ShowWindow(static_cast<Win32SaverWindow&>(*saver).handle(), SW_SHOWNORMAL);
  PumpPending();
  EXPECT_EQ(saver->OuterSize(),
            (Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
}

TEST_F(SaverWindowTest, TheTimerTicksUntilStopped) {
  ASSERT_TRUE(saver->StartTimer(20));
  EXPECT_TRUE(PumpUntil([&] { return log.Count("timer") >= 2; }));
  saver->StopTimer();
  // Stopping a timer does not remove a tick already in the queue, so those are let through before
  // the count is taken.
  PumpPending();
  const int ticks = log.Count("timer");
  // 150 ms is seven periods of the 20 ms timer, long enough for one still running to raise the
  // count.
  PumpUntil([] { return false; }, std::chrono::milliseconds(150));
  EXPECT_EQ(log.Count("timer"), ticks);
}

TEST_F(SaverWindowTest, APostedOrSentRecallReachesTheWindowAndNoRuleOfInput) {
  // The sink logs only key input, so a recall handed over as a key would add "sink" and break the
  // exact comparison below.
  testing::RecordingSink sink(log, InputKind::kKey);
  ASSERT_TRUE(platform.RecallRunningSaver());
  // The quit is retrieved only after the messages already posted, so the loop handles the recall
  // first and then returns instead of waiting for ever.
  PostQuitMessage(0);
  PumpMessages(platform.session(), sink);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"recall"}));

  log.entries.clear();
  // A message sent within the same thread goes straight to the window procedure, so the recall is
  // logged before the loop starts. The loop then runs to show that nothing more follows.
  SendMessageA(window, WM_RECALL, 0, 0);
  PostQuitMessage(0);
  PumpMessages(platform.session(), sink);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"recall"}));
}

TEST_F(SaverWindowTest, QueuedMessagesBecomeTheCoresInputMovesInScreenCoordinates) {
  // Away from the screen's corner, client and screen coordinates differ, so a missing conversion
  // would show.
  SetWindowPos(window, nullptr, 40, 30, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // Packs x in the low word and y in the high word. The masks keep a negative x out of y: (-1, 2)
  // gives 0x0002FFFF.
  const auto move = [](LONG x, LONG y) {
    return static_cast<LPARAM>((static_cast<DWORD>(y) & 0xFFFF) << 16 |
                               (static_cast<DWORD>(x) & 0xFFFF));
  };
  struct Case {
    const char* name;
    HWND to;
    UINT message;
    LPARAM lparam;
    // Empty when the message is not input for the core.
    std::optional<InputEvent> input;
  };
  // Only moves carry a point: the left button is given (9, 9) and still expects an empty one. With
  // a client origin of (40, 30), the first move, (5, 7), becomes (45, 37).
  const Case cases[] = {
      {"move", window, WM_MOUSEMOVE, move(5, 7),
       InputEvent{InputKind::kMove, false, {origin.x + 5, origin.y + 7}}},
      // Each half is signed, and bits above the low 32 are not the position.
      {"move left of the client", window, WM_MOUSEMOVE, (LPARAM{0x7} << 32) | move(-1, 2),
       InputEvent{InputKind::kMove, false, {origin.x - 1, origin.y + 2}}},
      // A window that is not ours, or none, keeps its point.
      {"move for no window", nullptr, WM_MOUSEMOVE, move(-3, 4),
       InputEvent{InputKind::kMove, false, {-3, 4}}},
      {"move for another thread's", GetDesktopWindow(), WM_MOUSEMOVE, move(3, 4),
       InputEvent{InputKind::kMove, false, {3, 4}}},
      {"key down", window, WM_KEYDOWN, 0, InputEvent{InputKind::kKey, true, {}}},
      {"key up", window, WM_KEYUP, 0, InputEvent{InputKind::kKey, false, {}}},
      {"system key down", window, WM_SYSKEYDOWN, 0, InputEvent{InputKind::kSystemKey, true, {}}},
      {"system key up", window, WM_SYSKEYUP, 0, InputEvent{InputKind::kSystemKey, false, {}}},
      {"left down", window, WM_LBUTTONDOWN, move(9, 9), InputEvent{InputKind::kButton, true, {}}},
      {"right up", window, WM_RBUTTONUP, 0, InputEvent{InputKind::kButton, false, {}}},
      {"middle down", window, WM_MBUTTONDOWN, 0, InputEvent{InputKind::kButton, true, {}}},
      {"wheel", window, WM_MOUSEWHEEL, 0, InputEvent{InputKind::kWheel, false, {}}},
      {"recall", window, WM_RECALL, 0, std::nullopt},
      {"timer", window, WM_TIMER, 1, std::nullopt},
      {"character", window, WM_CHAR, 'a', std::nullopt},
      {"activation", window, WM_ACTIVATE, 0, std::nullopt},
      {"paint", window, WM_PAINT, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // The message is filled in by hand, not posted, so a null window or another thread's can be
    // tried too.
    MSG msg{};
    msg.hwnd = c.to;
    msg.message = c.message;
    msg.lParam = c.lparam;
    EXPECT_EQ(ToInputEvent(msg), c.input) << c.name;
  }
}

TEST_F(SaverWindowTest, RestoringAMinimisedApplicationShowsTheWindow) {
  HWND application = platform.session().app_window();
  ShowWindow(application, SW_SHOWMINNOACTIVE);
  // The application window was minimised, not the saver's own, yet the saver reports itself
  // iconic.
  ASSERT_TRUE(saver->IsIconic());
  saver->Restore();
  PumpPending();
  EXPECT_FALSE(saver->IsIconic());
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(log.Count("show"), 1);
}

TEST_F(SaverWindowTest, MnemonicMarksTakeNoRoom) {
  const Size plain = saver->MeasureLabel("Chat ab", kRedArial, 400);
  // A single ampersand is dropped, so both captions measure as "Chat ab"; a doubled one stands for
  // a visible ampersand and takes room.
  EXPECT_EQ(saver->MeasureLabel("&Chat a&b", kRedArial, 400), plain);
  EXPECT_GT(saver->MeasureLabel("Chat a&&b", kRedArial, 400).width, plain.width);
}

TEST_F(SaverWindowTest, WrapsWithinTheWidthAndAWiderWordWidensIt) {
  const Size line = saver->MeasureLabel("Le chat dort", kRedArial, 1000);
  // One pixel less than the whole line needs forces a single break, hence exactly two line heights
  // below.
  const Size wrapped = saver->MeasureLabel("Le chat dort", kRedArial, line.width - 1);
  EXPECT_LT(wrapped.width, line.width);
  EXPECT_EQ(wrapped.height, 2 * line.height);
  // A word is not split: the result is wider than the 10 pixels asked for and stays one line high.
  const Size word = saver->MeasureLabel("Anticonstitutionnellement", kRedArial, 10);
  EXPECT_GT(word.width, 10);
  EXPECT_EQ(word.height, line.height);
}

// The grammar writes 0xA0 where French puts a space that must not break, before "?" and the like.
TEST_F(SaverWindowTest, ANoBreakSpaceIsDrawnAsASpaceAndNeverBreaksTheLine) {
  const Size line = saver->MeasureLabel("Bonjour ?", kRedArial, 1000);
  EXPECT_EQ(saver->MeasureLabel("Bonjour\xA0?", kRedArial, 1000), line) << "as wide as a space";
  // Room for "Bonjour" and not for the mark after it.
  const int narrow = saver->MeasureLabel("Bonjour", kRedArial, 1000).width + 2;
  // If the narrow width held the whole line, neither caption would have to wrap and the next two
  // checks would prove nothing.
  ASSERT_LT(narrow, line.width);
  EXPECT_EQ(saver->MeasureLabel("Bonjour ?", kRedArial, narrow).height, 2 * line.height)
      << "an ordinary space breaks";
  EXPECT_EQ(saver->MeasureLabel("Bonjour\xA0?", kRedArial, narrow).height, line.height)
      << "the no-break space does not";

  // Drawn, no-break spaces leave the window black: no glyph box in their place.
  ShowMaximized();
  const std::string spaces = "\xA0\xA0\xA0";
  const Size size = saver->MeasureLabel(spaces, kRedArial, 300);
  // The width is kept at 1 or more so that the label's rectangle is not empty even if the spaces
  // measure zero.
  saver->ShowLabel(spaces, kRedArial, Rect{40, 30, std::max(size.width, 1), size.height});
  UpdateWindow(window);
  const Ink ink = ReadInk(window, 255);
  // With no ink, ReadInk leaves left at LONG_MAX and right at LONG_MIN, so left is not below
  // right.
  EXPECT_GE(ink.box.left, ink.box.right) << "something was painted";
}

struct PaintCase {
  const char* caption;
  int width;
  Font font;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PaintCase's namespace;
// failures then show the caption rather than raw bytes.
void PrintTo(const PaintCase& c, std::ostream* out) { *out << '"' << c.caption << '"'; }

class LabelPaintTest : public SaverWindowTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(LabelPaintTest, PaintsWithinTheMeasuredSizeInTheFontsColour) {
  const PaintCase& c = GetParam();
  ShowMaximized();
  const Size size = saver->MeasureLabel(c.caption, c.font, c.width);
  const Rect bounds{40, 30, size.width, size.height};
  saver->ShowLabel(c.caption, c.font, bounds);
  UpdateWindow(window);
  const Ink ink = ReadInk(window, static_cast<COLORREF>(c.font.color));
  ASSERT_LT(ink.box.left, ink.box.right) << "nothing painted";
  // One pixel of the exact colour is enough, since smoothed glyph edges may blend with the black.
  EXPECT_TRUE(ink.has_color);
  EXPECT_GE(ink.box.left, bounds.left);
  EXPECT_GE(ink.box.top, bounds.top);
  // The ink's right and bottom are one past the last pixel, so equality still lies within the
  // bounds.
  EXPECT_LE(ink.box.right, bounds.left + size.width);
  EXPECT_LE(ink.box.bottom, bounds.top + size.height);
  // The ink fills the measured box up to the side bearings and the line spacing.
  const int slack = -PixelHeight(c.font);
  // For the 27-pixel font the ink may be 13 pixels narrower than the box and 27 pixels lower in
  // height, but no more.
  EXPECT_GE(ink.box.right - ink.box.left, size.width - slack / 2);
  EXPECT_GE(ink.box.bottom - ink.box.top, size.height - slack);
}

// The captions cover a single line, a wrapped sentence, a word wider than its 50 pixels, and
// ampersand marks, where "&Pierre && Marie" shows as "Pierre & Marie".
INSTANTIATE_TEST_SUITE_P(
    Captions, LabelPaintTest,
    ::testing::Values(PaintCase{"Bonjour", 139, kRedArial},
                      PaintCase{"Le chat dort sur le toit de la maison", 139, kRedArial},
                      PaintCase{"Anticonstitutionnellement", 50, Font{0x00FF00, 30, "Arial"}},
                      PaintCase{"&Pierre && Marie", 300, Font{0xFF8000, 15, "Tahoma"}}));

TEST_F(SaverWindowTest, MovingTheLabelLeavesNoTrace) {
  ShowMaximized();
  const Size size = saver->MeasureLabel("Bonjour", kRedArial, 139);
  saver->ShowLabel("Bonjour", kRedArial, Rect{10, 10, size.width, size.height});
  // Paints the first label for real; without this the two calls could end in one paint and there
  // would be no old ink to erase.
  UpdateWindow(window);
  saver->ShowLabel("Bonjour", kRedArial, Rect{300, 200, size.width, size.height});
  UpdateWindow(window);
  const Ink ink = ReadInk(window, 255);
  // The box spans all the ink, so one pixel left at x = 50 would pull its left edge down to 50.
  EXPECT_GE(ink.box.left, 300);
  EXPECT_GE(ink.box.top, 200);
}

}  // namespace
}  // namespace jacassine::platform::win32
