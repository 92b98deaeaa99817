// The saver on several monitors with real windows under Wine: the core and the Win32 front end in
// this process. Wine shows a single monitor, so the monitor list is given in place of the
// system's, through the one function the front end takes it from; everything else is real.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/window_names.hpp"
#include "base/random.hpp"
#include "frontends/win32/cover_window.hpp"
#include "frontends/win32/win32_platform.hpp"
#include "ink.hpp"
#include "saver/saver_screen.hpp"
#include "settings/settings.hpp"
#include "support/platform_in_folder.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::platform::win32 {
namespace {

using testing::ReadInk;

// The primary monitor on the left of the virtual screen, a 144-dpi one on its right, and one
// left of and above the primary (negative coordinates, off the X screen).
const Monitor kPrimary{{0, 0, 800, 1024}, 96};
const Monitor kRight{{800, 0, 480, 600}, 144};
const Monitor kLeft{{-400, -100, 400, 300}, 96};

constexpr std::string_view kGrammar =
    "[Phrase]\n \"un chat dort.\"\n \"le chien court vite.\"\n;\n";

using PlatformInFolder = jacassine::testing::PlatformInFolder<Win32Platform>;

// This thread's visible top-level windows of `class_name`.
std::vector<HWND> Windows(const char* class_name) {
  struct Search {
    const char* class_name;
    std::vector<HWND> found;
  } search{class_name, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) {
        auto& s = *reinterpret_cast<Search*>(data);
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::string_view(name) == s.class_name && IsWindowVisible(window))
          s.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

Rect WindowBounds(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

HWND CoverOver(const Monitor& monitor) {
  for (HWND cover : Windows(kCoverClassName)) {
    if (WindowBounds(cover) == monitor.bounds) return cover;
  }
  return nullptr;
}

class MonitorsTest : public ::testing::Test {
 protected:
  MonitorsTest() {
    dir.Write("jacassine.gra", kGrammar);
    platform.real().session().SetMonitorLister([this] { return monitors; });
    settings.Interval = 30;
    settings.FontColor = 0x00FF00;
  }

  // Runs the saver with the cursor at `cursor`, and `steps` one every `period_ms` from its loop.
  // Returns how many steps ran before the saver ended by itself; kStillRunning when it had to be
  // ended after the last one.
  static constexpr std::size_t kStillRunning = 99;
  std::size_t Run(POINT cursor, std::vector<std::function<void()>> steps, unsigned period_ms = 60) {
    SetCursorPos(cursor.x, cursor.y);
    app::Application application(platform);
    auto screen = std::make_unique<saver::SaverScreen>(
        application, settings, (dir.path() / "jacassine.gra").string(), random);
    static std::function<void()> tick;
    std::size_t ran = 0;
    bool ended_by_us = false;
    tick = [&] {
      if (ran == steps.size()) {
        ended_by_us = true;
        PostQuitMessage(0);
        return;
      }
      steps[ran++]();
    };
    const UINT_PTR timer =
        SetTimer(nullptr, 0, period_ms, [](HWND, UINT, UINT_PTR, DWORD) { tick(); });
    application.Run();
    KillTimer(nullptr, timer);
    tick = nullptr;
    screen.reset();
    return ended_by_us ? kStillRunning : ran;
  }

  jacassine::testing::TempDir dir;
  PlatformInFolder platform{(dir.path() / "jacassine.scr").string(), GetModuleHandleA(nullptr)};
  std::vector<Monitor> monitors{kPrimary, kRight, kLeft};
  settings::Settings settings;
  base::Prng random;
};

TEST_F(MonitorsTest, EveryMonitorIsCoveredAndSentencesLandOnEachWhollyInsideIt) {
  HWND saver = nullptr;
  int on_primary = 0, on_right = 0;
  auto sample = [&] {
    // Only the monitors on the X screen can be read back; the one at negative coordinates is off
    // it.
    const RECT none{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (auto [window, count, size] : {std::tuple{saver, &on_primary, kPrimary.bounds},
                                       std::tuple{CoverOver(kRight), &on_right, kRight.bounds}}) {
      const RECT box = ReadInk(window, RGB(0, 255, 0)).box;
      if (box.left == none.left) continue;
      ++*count;
      EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right < size.width &&
                  box.bottom < size.height);
    }
  };
  std::vector<std::function<void()>> steps{[&] {
    saver = FindWindowA(app::SaverClassName(), nullptr);
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(Windows(app::SaverClassName()),
              std::vector<HWND>{saver});  // a second start finds it alone
    EXPECT_EQ(WindowBounds(saver), kPrimary.bounds);
    const std::vector<HWND> covers = Windows(kCoverClassName);
    ASSERT_EQ(covers.size(), 2u);
    for (const Monitor& monitor : {kRight, kLeft}) {
      HWND cover = CoverOver(monitor);
      ASSERT_NE(cover, nullptr) << monitor.bounds.left;
      EXPECT_NE(GetWindowLongPtrA(cover, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
      EXPECT_EQ(GetWindowLongPtrA(cover, GWL_STYLE) & (WS_POPUP | WS_CAPTION), WS_POPUP);
      EXPECT_EQ(GetWindow(cover, GW_OWNER), platform.real().session().app_window());
    }
    EXPECT_EQ(GetActiveWindow(), saver);  // the covers took no focus
  }};
  for (int i = 0; i < 24; ++i) steps.push_back(sample);
  EXPECT_EQ(Run({400, 400}, steps, 40), kStillRunning);
  EXPECT_GT(on_primary, 0);
  EXPECT_GT(on_right, 0);
  EXPECT_TRUE(Windows(kCoverClassName).empty());
  EXPECT_TRUE(platform.errors.empty());
}

// Moves posted over each window, in its client coordinates, from a cursor recorded at (2, 300):
// close to the primary's left edge, so the cover at negative coordinates is a few pixels away.
TEST_F(MonitorsTest, MovesOverEveryWindowAreComparedInScreenCoordinates) {
  auto post = [](const Monitor& over, int x, int y) {
    return [&over, x, y] {
      HWND target =
          over == kPrimary ? FindWindowA(app::SaverClassName(), nullptr) : CoverOver(over);
      ASSERT_NE(target, nullptr);
      PostMessageA(target, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    };
  };
  const POINT start{2, 300};
  // Up to 5 pixels away: screen (-3, 300) over the left cover, (7, 295) over the saver window.
  EXPECT_EQ(Run(start, {post(kLeft, 397, 400), post(kPrimary, 7, 295), [] {}}), kStillRunning);
  // 6 pixels away, screen (-4, 300), ends it; so does any move over the cover on the right, and
  // 6 pixels down over the saver window.
  EXPECT_EQ(Run(start, {post(kLeft, 396, 400), [] {}}), 1u);
  EXPECT_EQ(Run(start, {post(kRight, 0, 300), [] {}}), 1u);
  EXPECT_EQ(Run(start, {post(kPrimary, 2, 306), [] {}}), 1u);
}

TEST_F(MonitorsTest, CoversFollowTheMonitorsAsTheSystemReportsTheirChangeAndAKeyInOneEndsTheSaver) {
  const Monitor added{{800, 600, 480, 424}, 96};
  HWND right = nullptr;
  std::chrono::steady_clock::time_point changed;
  auto report = [&] {
    changed = std::chrono::steady_clock::now();
    SendMessageA(platform.real().session().app_window(), WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(1280, 1024));
  };
  auto took = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 changed)
        .count();
  };
  const std::size_t ran =
      Run({400, 400}, {
                          [&] {
                            right = CoverOver(kRight);
                            ASSERT_NE(right, nullptr);
                            monitors = {kPrimary, kLeft};
                            report();
                          },
                          [&] {
                            EXPECT_FALSE(IsWindow(right));
                            EXPECT_EQ(Windows(kCoverClassName).size(), 1u);
                            std::printf("a monitor removed: its cover closed within %lld ms\n",
                                        static_cast<long long>(took()));
                            monitors = {kPrimary, kLeft, added};
                            report();
                          },
                          [&] {
                            EXPECT_NE(CoverOver(added), nullptr);
                            EXPECT_EQ(Windows(kCoverClassName).size(), 2u);
                            std::printf("a monitor added: its cover opened within %lld ms\n",
                                        static_cast<long long>(took()));
                            // Down to the primary alone: the single screen again.
                            monitors = {kPrimary};
                            report();
                          },
                          [&] {
                            EXPECT_TRUE(Windows(kCoverClassName).empty());
                            monitors = {kPrimary, kRight};
                            report();
                          },
                          // Ticks went on meanwhile; a key in the cover ends the saver.
                          [&] { PostMessageA(CoverOver(kRight), WM_KEYDOWN, 'A', 1); },
                          [] {},
                      });
  EXPECT_EQ(ran, 5u);
  EXPECT_TRUE(platform.errors.empty());
}

}  // namespace
}  // namespace jacassine::platform::win32
