// The configuration dialog against the real Win32 API: its layout and tab order, the number
// field, the keys and buttons it reports, and the font chooser's round trip.
#include "frontends/win32/dialog_window.hpp"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "frontends/win32/dialog_layout.hpp"
#include "frontends/win32/dpi.hpp"
#include "frontends/win32/win32_platform.hpp"
#include "pump.hpp"

namespace jacassine::platform::win32 {
namespace {

using testing::Log;
using testing::PumpPending;

// Each test gets a fresh dialog and an empty log. The members depend on their order: events writes
// to log, the window is created from platform and events, and dialog and dpi are read from the
// window. Destruction runs backwards, so the window goes before what it reports to.
class DialogWindowTest : public ::testing::Test {
 protected:
  Log log;
  testing::RecordingDialogEvents events{log};
  Win32Platform platform{GetModuleHandleA(nullptr)};
  std::unique_ptr<DialogWindow> window = platform.CreateDialogWindow(events, WindowRole::kMain);
  HWND dialog = static_cast<Win32DialogWindow&>(*window).handle();
  int dpi = WindowDpi(dialog);

  HWND Item(int id) const { return GetDlgItem(dialog, id); }
  RECT ClientBounds(HWND control) const {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  std::string FieldText() const {
    char text[64] = {};
    GetWindowTextA(Item(kIntervalEdit), text, sizeof text);
    return text;
  }
  // A key as the loop would get it from the keyboard, through the dialog's key handling.
  void PressKey(HWND target, WPARAM key) {
    SetFocus(target);
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, 0xC0000001);
    // The quit message is delivered only once the posted messages are gone, so PumpMessages
    // handles both key messages and then returns instead of waiting for more input.
    PostQuitMessage(0);
    testing::RecordingSink sink(log);
    PumpMessages(platform.session(), sink);
  }
};

TEST_F(DialogWindowTest, FixedFrameCentredWithTheCaption) {
  char caption[64] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "Jacassine - configuration");
  const auto style = GetWindowLongPtrA(dialog, GWL_STYLE);
  EXPECT_NE(style & WS_SYSMENU, 0);
  EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  RECT frame;
  GetWindowRect(dialog, &frame);
  // Left plus right is twice the frame's centre, so it equals the screen width when centred. The
  // tolerance of 1 covers an odd margin: a frame 401 wide on a screen of 1920 starts at 759 and
  // ends at 1160, which sums to 1919.
  EXPECT_NEAR(frame.left + frame.right, GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(frame.top + frame.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
}

// Takes the dpi as a parameter so that the same table of design bounds can be checked before and
// after a change of scale.
void ExpectDesignLayout(HWND dialog, int dpi) {
  SCOPED_TRACE(dpi);
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, Scale(240, dpi));
  EXPECT_EQ(client.bottom, Scale(145, dpi));
  for (const settings_dialog::ControlRow& row : settings_dialog::kDialogLayout) {
    const int id = IdOf(row.control);
    SCOPED_TRACE(id);
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    // The design gives the number field one box, but it is made of two windows, the edit and its
    // buttons; their union is what must match the row.
    if (id == kIntervalEdit) {
      RECT buttons;
      GetWindowRect(GetDlgItem(dialog, kNumberFieldButtons), &buttons);
      UnionRect(&rect, &rect, &buttons);
    }
    // The table's bounds are relative to the client area while GetWindowRect answers in screen
    // coordinates; the 2 converts both corners of the rectangle.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, Scale(row.bounds.left, dpi));
    EXPECT_EQ(rect.top, Scale(row.bounds.top, dpi));
    EXPECT_EQ(rect.right - rect.left, Scale(row.bounds.width, dpi));
    EXPECT_EQ(rect.bottom - rect.top, Scale(row.bounds.height, dpi));
    // The edit's text is its number, not a caption, so it is left out here.
    if (id != kIntervalEdit) {
      char text[64] = {};
      GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
      EXPECT_EQ(text, row.caption);
    }
  }
}

TEST_F(DialogWindowTest, ControlsSitAtTheirScaledDesignBoundsWithTheirCaptions) {
  ExpectDesignLayout(dialog, dpi);
  // Moved to a screen at 200 %: laid out again for it.
  RECT suggested{10, 20, 10 + 500, 20 + 340};
  // Sending the message stands in for a real move between screens, and it returns only after the
  // dialog has handled it, so the new layout can be checked at once.
  SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  ExpectDesignLayout(dialog, 192);
  EXPECT_EQ(GetWindowLongPtrA(Item(kOkButton), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongPtrA(Item(kBevel), GWL_STYLE) & SS_TYPEMASK, SS_ETCHEDFRAME);
  EXPECT_NE(SendMessageA(Item(kOkButton), BM_GETIMAGE, IMAGE_ICON, 0), 0);
  EXPECT_NE(SendMessageA(Item(kCancelButton), BM_GETIMAGE, IMAGE_ICON, 0), 0);
  EXPECT_NE(SendMessageA(Item(kFontButton), BM_GETIMAGE, IMAGE_ICON, 0), 0);
}

TEST_F(DialogWindowTest, TabOrderIsOkAnnulerFieldPoliceStartingOnOk) {
  ShowWindow(dialog, SW_SHOWNORMAL);
  PumpPending();
  EXPECT_EQ(GetFocus(), Item(kOkButton));
  HWND control = Item(kOkButton);
  std::vector<int> order;
  // Four steps from OK go round the whole ring, so the last one must come back to OK; a further
  // tab stop would show up in the list.
  for (int i = 0; i < 4; ++i) {
    control = GetNextDlgTabItem(dialog, control, FALSE);
    order.push_back(GetDlgCtrlID(control));
  }
  EXPECT_EQ(order, (std::vector<int>{kCancelButton, kIntervalEdit, kFontButton, kOkButton}));
}

TEST_F(DialogWindowTest, SettingTheValueIsNotReportedButTheUsersChangesAre) {
  window->SetNumberFieldRange(0, 65);
  window->SetNumberFieldValue(64);
  EXPECT_EQ(FieldText(), "64");
  EXPECT_TRUE(log.entries.empty());

  ShowWindow(dialog, SW_SHOWNORMAL);
  PressKey(Item(kIntervalEdit), VK_UP);
  EXPECT_EQ(FieldText(), "65");
  PressKey(Item(kIntervalEdit), VK_UP);  // the range's end
  EXPECT_EQ(FieldText(), "65");
  // Replacing the edit's text from outside the dialog's own setter notifies the parent as typing
  // does, hence "change 7". The second VK_UP left 65 in place and so adds no entry.
  SetWindowTextA(Item(kIntervalEdit), "7");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"change 65", "change 7"}));
}

TEST_F(DialogWindowTest, AHeldButtonStepsAtOnceThenRepeatsUntilReleased) {
  window->SetNumberFieldRange(0, 65);
  window->SetNumberFieldValue(4);
  ShowWindow(dialog, SW_SHOWNORMAL);
  HWND buttons = Item(kNumberFieldButtons);
  RECT client;
  GetClientRect(buttons, &client);
  const LPARAM upper = MAKELPARAM(client.right / 2, 2);
  SendMessageA(buttons, WM_LBUTTONDOWN, MK_LBUTTON, upper);
  EXPECT_EQ(FieldText(), "5");
  // The first step came within the button message itself; the repeats arrive while messages are
  // pumped, so the test waits for 5 to become 7.
  EXPECT_TRUE(testing::PumpUntil([&] { return FieldText() == "7"; }));
  SendMessageA(buttons, WM_LBUTTONUP, 0, upper);
  // Gives a repeat still under way the chance to show itself: after the release the field must
  // stay at 7.
  PumpPending();
  EXPECT_EQ(FieldText(), "7");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"change 5", "change 6", "change 7"}));

  const LPARAM lower = MAKELPARAM(client.right / 2, client.bottom - 2);
  // Nothing is pumped between press and release, so exactly one step is taken, from 7 to 6.
  SendMessageA(buttons, WM_LBUTTONDOWN, MK_LBUTTON, lower);
  SendMessageA(buttons, WM_LBUTTONUP, 0, lower);
  EXPECT_EQ(FieldText(), "6");
}

TEST_F(DialogWindowTest, TheFieldRefusesLettersAndTakesDigits) {
  ShowWindow(dialog, SW_SHOWNORMAL);
  window->SetNumberFieldValue(4);
  SetFocus(Item(kIntervalEdit));
  // Puts the caret after the "4", so that the accepted digit gives "42" and not "24".
  SendMessageA(Item(kIntervalEdit), EM_SETSEL, 1, 1);
  SendMessageA(Item(kIntervalEdit), WM_CHAR, 'x', 1);
  EXPECT_EQ(FieldText(), "4");
  SendMessageA(Item(kIntervalEdit), WM_CHAR, '2', 1);
  EXPECT_EQ(FieldText(), "42");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"change 42"}));
}

TEST_F(DialogWindowTest, EnterEscapeTheCloseBoxAndTheButtonsAreReported) {
  ShowWindow(dialog, SW_SHOWNORMAL);
  PumpPending();
  PressKey(Item(kOkButton), VK_RETURN);
  PressKey(Item(kOkButton), VK_ESCAPE);
  SendMessageA(dialog, WM_CLOSE, 0, 0);
  SendMessageA(Item(kFontButton), BM_CLICK, 0, 0);
  SendMessageA(Item(kCancelButton), BM_CLICK, 0, 0);
  // In order: Enter, Escape, the close box, the font button, the cancel button. The dialog only
  // reports and stays open, which is why the later steps still find their controls after the first
  // "cancel".
  EXPECT_EQ(log.entries, (std::vector<std::string>{"ok", "cancel", "cancel", "font", "cancel"}));
}

// Confirms the font chooser from another thread as soon as it opens.
void ConfirmChooserWhenOpen(HWND owner, std::atomic<bool>& confirmed) {
  // Tries up to 300 times, 20 ms apart, so about six seconds besides the time of the searches
  // themselves.
  for (int i = 0; i < 300 && !confirmed; ++i) {
    HWND chooser = nullptr;
    // A Win32 callback cannot capture, so the handle found travels through the LPARAM. Returning
    // FALSE ends the enumeration at the first visible window of the standard dialog class.
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
          char name[16] = {};
          GetClassNameA(window, name, sizeof name);
          if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&chooser));
    // Other programs' dialogs share that class; the owner tells that this chooser was opened by
    // the dialog under test. IDOK then acts as a press on its OK button.
    if (chooser != nullptr && GetWindow(chooser, GW_OWNER) == owner) {
      PostMessageA(chooser, WM_COMMAND, IDOK, 0);
      confirmed = true;
      return;
    }
    Sleep(20);
  }
}

// The first of a few common faces that the chooser lists (screen fonts only).
std::string ListedFace() {
  for (const char* face : {"Tahoma", "Arial", "Liberation Sans", "DejaVu Sans"}) {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // The structure starts zeroed and the last byte is never written, so the name stays
    // terminated.
    std::strncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    // The callback runs only if the face exists; it notes that and returns 0, since one match is
    // enough.
    EnumFontFamiliesExA(
        screen, &wanted,
        [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM seen) -> int {
          *reinterpret_cast<bool*>(seen) = true;
          return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    if (found) return face;
  }
  // With no face listed, the empty name makes the caller's assertion stop the test before a
  // chooser opens.
  return "";
}

TEST_F(DialogWindowTest, TheFontChooserGivesBackColourSizeAndFace) {
  const std::string face = ListedFace();
  ASSERT_FALSE(face.empty());
  ShowWindow(dialog, SW_SHOWNORMAL);
  std::atomic<bool> confirmed{false};
  // The helper must start first, because ChooseFont does not return until the chooser is closed.
  // std::ref is needed since a thread copies its arguments, and both sides must see the same flag.
  std::thread helper(ConfirmChooserWhenOpen, dialog, std::ref(confirmed));
  Font font{0x00FF00, 14, face};
  const bool chosen = window->ChooseFont(font);
  helper.join();
  ASSERT_TRUE(confirmed);
  EXPECT_TRUE(chosen);
  // The chooser is confirmed untouched, so colour, size and face must all survive the way into it
  // and back.
  EXPECT_EQ(font, (Font{0x00FF00, 14, face})) << font.face << " " << font.size;
}

}  // namespace
}  // namespace jacassine::platform::win32
