// The preview's window against a real parent window: a child of its own class filling the
// parent, drawing the label, following the parent's size, and ending the loop with the parent.
#include "frontends/win32/hosted_window.hpp"

#include <gtest/gtest.h>

#include "app/window_names.hpp"
#include "pump.hpp"

namespace jacassine::platform::win32 {
namespace {

using testing::PumpPending;
using testing::PumpUntil;

struct Events : HostedEvents {
  int ticks = 0;
  int resizes = 0;
  void TimerTicked() override { ++ticks; }
  void HostResized() override { ++resizes; }
};

bool QuitPosted() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

class HostedWindowTest : public ::testing::Test {
 protected:
  HostedWindowTest() : session(GetModuleHandleA(nullptr)) {
    // Hidden unless a test draws: Wine waits up to 2 s for a shown window's unmapping when it
    // is destroyed.
    parent = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 100, 100, 152, 112, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    window = Win32HostedWindow::Create(session, events, parent, WindowRole::kMain);
  }
  ~HostedWindowTest() override {
    window.reset();
    if (IsWindow(parent)) DestroyWindow(parent);
    PumpPending();
    QuitPosted();
  }

  Session session;
  Events events;
  HWND parent = nullptr;
  std::unique_ptr<Win32HostedWindow> window;
};

TEST_F(HostedWindowTest, AChildOfItsOwnClassFillsTheParent) {
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetParent(window->handle()), parent);
  char name[64] = {};
  GetClassNameA(window->handle(), name, sizeof name);
  EXPECT_STREQ(name, "Jacassine preview");
  EXPECT_EQ(GetWindowLongPtrA(window->handle(), GWL_STYLE) & (WS_CHILD | WS_VISIBLE | WS_POPUP),
            WS_CHILD | WS_VISIBLE);
  ShowWindow(parent, SW_SHOWNOACTIVATE);
  EXPECT_TRUE(IsWindowVisible(window->handle()));  // shown with its parent
  EXPECT_EQ(window->ClientSize(), (Size{152, 112}));
  EXPECT_GE(window->ScreenSize().height, 112);
  // It is no saver: a look-up for the running saver does not find it.
  EXPECT_EQ(FindWindowA(app::SaverClassName(), nullptr), nullptr);
  ShowWindow(parent, SW_HIDE);
}

TEST_F(HostedWindowTest, DrawsTheLabelInItsColourOnBlack) {
  ShowWindow(parent, SW_SHOWNOACTIVATE);
  const Font green{0x00FF00, -12, "Arial"};
  const Size size = window->MeasureLabel("Bonjour", green, 139);
  window->ShowLabel("Bonjour", green, Rect{10, 20, size.width, size.height});
  UpdateWindow(window->handle());
  HDC dc = GetDC(window->handle());
  int inside = 0, outside = 0, other = 0;
  for (int y = 0; y < 112; ++y) {
    for (int x = 0; x < 152; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      const bool in_label = x >= 10 && x < 10 + size.width && y >= 20 && y < 20 + size.height;
      if (pixel == RGB(0, 0, 0)) continue;
      if (GetRValue(pixel) != 0 || GetBValue(pixel) != 0) ++other;
      (in_label ? inside : outside) += 1;
    }
  }
  ReleaseDC(window->handle(), dc);
  ShowWindow(parent, SW_HIDE);
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(other, 0);
}

TEST_F(HostedWindowTest, FollowsTheParentsSizeAndEndsTheLoopWithIt) {
  SetWindowPos(parent, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(PumpUntil([&] { return events.resizes > 0; }));
  EXPECT_EQ(window->ClientSize(), (Size{300, 200}));
  ASSERT_TRUE(window->StartTimer(50));
  ASSERT_TRUE(PumpUntil([&] { return events.ticks > 1; }));

  DestroyWindow(parent);
  // The child went with its parent, and asked the loop to end.
  EXPECT_TRUE(QuitPosted());
}

TEST(HostedWindowCreate, AHandleThatIsNoWindowGivesNone) {
  Session session(GetModuleHandleA(nullptr));
  Events events;
  EXPECT_EQ(
      Win32HostedWindow::Create(session, events, reinterpret_cast<HWND>(1234), WindowRole::kMain),
      nullptr);
}

}  // namespace
}  // namespace jacassine::platform::win32
