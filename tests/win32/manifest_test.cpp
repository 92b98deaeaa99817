// The embedded manifest takes effect: this test program links the saver's resources, so it runs
// with common controls 6 and per-monitor dpi awareness as the saver does.
#include <gtest/gtest.h>

#include "frontends/win32/windows_api.hpp"

#include <commctrl.h>

namespace {

TEST(ManifestTest, ButtonsAreCommonControlsSix) {
  // Only the version 6 button answers BCM_GETIDEALSIZE, and only it draws a glyph beside a caption.
  HWND button = CreateWindowExA(0, "BUTTON", "OK", WS_POPUP | BS_PUSHBUTTON, 0, 0, 60, 24, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(button, nullptr);
  SIZE ideal{};
  EXPECT_NE(SendMessageA(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)), 0);
  EXPECT_GT(ideal.cx, 0);
  DestroyWindow(button);
}

TEST(ManifestTest, TheProcessIsPerMonitorDpiAware) {
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

}  // namespace
