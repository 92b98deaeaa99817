// A window the system refuses to create: a CBT hook vetoes the creation, as the system's own hook
// chain may. The adapters raise WindowError, and start-up shows it and ends with a failure status.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/window_names.hpp"
#include "frontends/win32/win32_platform.hpp"
#include "platform/platform.hpp"
#include "pump.hpp"
#include "startup/startup.hpp"

namespace jacassine::platform::win32 {
namespace {

// While it lives, windows of `refused_class` (every window when empty) cannot be created on this
// thread.
class CreationVeto {
 public:
  explicit CreationVeto(std::string refused_class) {
    refused_class_ = std::move(refused_class);
    hook_ = SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
  }
  ~CreationVeto() { UnhookWindowsHookEx(hook_); }
  CreationVeto(const CreationVeto&) = delete;
  CreationVeto& operator=(const CreationVeto&) = delete;
  bool installed() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_CREATEWND) {
      char name[64] = {};
      GetClassNameA(reinterpret_cast<HWND>(wparam), name, sizeof name);
      if (refused_class_.empty() || refused_class_ == name) return 1;
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }
  static inline std::string refused_class_;
  HHOOK hook_ = nullptr;
};

TEST(WindowCreation, ARefusedWindowRaisesWindowError) {
  Win32Platform platform{GetModuleHandleA(nullptr)};
  testing::Log log;
  testing::RecordingSaverEvents saver_events{log};
  testing::RecordingDialogEvents dialog_events{log};
  CreationVeto veto("");
  ASSERT_TRUE(veto.installed());
  EXPECT_THROW(platform.CreateSaverWindow(saver_events, WindowRole::kMain), WindowError);
  EXPECT_THROW(platform.CreateDialogWindow(dialog_events, WindowRole::kMain), WindowError);
}

// This process's visible message box, if any: other test processes may show theirs meanwhile.
HWND OwnMessageBox() {
  for (HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr); box != nullptr;
       box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(box, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(box)) return box;
  }
  return nullptr;
}

// Answers the error box as soon as it opens, keeping its text.
void AnswerErrorBox(std::string& text, std::atomic<bool>& answered) {
  for (int i = 0; i < 300 && !answered; ++i) {
    HWND box = OwnMessageBox();
    if (box != nullptr) {
      char buffer[256] = {};
      GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);  // the box's message
      text = buffer;
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      answered = true;
      return;
    }
    Sleep(20);
  }
}

TEST(WindowCreation, StartUpShowsTheErrorAndEndsWithAFailureStatus) {
  Win32Platform platform{GetModuleHandleA(nullptr)};
  CreationVeto veto(app::SaverClassName());
  ASSERT_TRUE(veto.installed());
  std::string text;
  std::atomic<bool> answered{false};
  std::thread helper(AnswerErrorBox, std::ref(text), std::ref(answered));
  const int status = startup::RunStartup(platform, {"/S"});
  helper.join();
  EXPECT_EQ(status, startup::kWindowErrorStatus);
  EXPECT_TRUE(answered);
  EXPECT_EQ(text,
            "Erreur lors de la cr\xE9"
            "ation de la fen\xEAtre.");
}

}  // namespace
}  // namespace jacassine::platform::win32
