#include "frontends/win32/win32_platform.hpp"

#include <cstdint>
#include <string>

#include "app/window_names.hpp"
#include "frontends/win32/cover_window.hpp"
#include "frontends/win32/dialog_window.hpp"
#include "frontends/win32/hosted_window.hpp"
#include "frontends/win32/input_translation.hpp"
#include "frontends/win32/saver_window.hpp"

namespace jacassine::platform::win32 {
namespace {

// How long a start waits for the window of a saver that is starting, and how often it looks.
constexpr int kClaimWaitMs = 3000;
constexpr int kClaimPollMs = 50;

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance) : session_(instance) {}

std::string Win32Platform::ExecutablePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // cut short: try again with room to spare
  }
}

bool Win32Platform::RecallRunningSaver() {
  HWND running = FindWindowA(SaverClassName(), nullptr);
  // A saver that is starting at the same moment: its window is recalled once it exists, and this
  // start ends either way.
  for (int waited = 0; reinterpret_cast<std::intptr_t>(running) <= 0; waited += kClaimPollMs) {
    if (waited >= kClaimWaitMs || !Session::SaverClaimed()) return waited > 0;
    Sleep(kClaimPollMs);
    running = FindWindowA(SaverClassName(), nullptr);
  }
  // Only a process allowed to take the foreground can bring itself to the front.
  DWORD process = 0;
  GetWindowThreadProcessId(running, &process);
  if (process != 0) AllowSetForegroundWindow(process);
  PostMessageA(running, WM_RECALL, 0, 0);
  return true;
}

std::unique_ptr<SaverWindow> Win32Platform::CreateSaverWindow(SaverEvents& events,
                                                              WindowRole role) {
  return std::make_unique<Win32SaverWindow>(session_, events, role);
}

std::unique_ptr<DialogWindow> Win32Platform::CreateDialogWindow(DialogEvents& events,
                                                                WindowRole role) {
  return std::make_unique<Win32DialogWindow>(session_, events, role);
}

std::vector<Monitor> Win32Platform::Monitors() { return session_.Monitors(); }

std::unique_ptr<CoverWindow> Win32Platform::CreateCoverWindow(const Monitor& monitor) {
  return std::make_unique<Win32CoverWindow>(session_, monitor);
}

void Win32Platform::WatchMonitors(MonitorEvents* events) { session_.WatchMonitors(events); }

std::unique_ptr<HostedWindow> Win32Platform::CreateHostedWindow(HostedEvents& events,
                                                                const HostWindow& host,
                                                                WindowRole role) {
  // Windows gives no root window to draw into; a handle wider than a pointer is none.
  if (host.root || host.id > UINTPTR_MAX) return nullptr;
  const auto parent = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(host.id));
  return Win32HostedWindow::Create(session_, events, parent, role);
}

bool Win32Platform::WriteError(std::string_view) { return false; }

void Win32Platform::RunLoop(InputSink& sink) {
  // Closed before it showed (another saver has the session): nothing shows.
  if (session_.main_window() == nullptr || session_.MainClosed()) return;
  session_.ShowMainWindow();
  PumpMessages(session_, sink);
}

void PumpMessages(Session& session, InputSink& sink) {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (const auto input = ToInputEvent(msg)) sink.HandleInput(*input);
    HWND dialog = session.dialog();
    if (dialog != nullptr && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void Win32Platform::ShowErrorBox(std::string_view caption, std::string_view text) {
  // Owned by our window in front (the saver is topmost, so the box must be its own to show).
  HWND owner = GetActiveWindow();
  if (owner == nullptr) owner = session_.main_window();
  const std::string caption_z(caption);
  const std::string text_z(text);
  MessageBoxA(owner, text_z.c_str(), caption_z.c_str(), MB_ICONSTOP | MB_OK);
}

std::int32_t Win32Platform::SystemColor(int index) {
  return static_cast<std::int32_t>(GetSysColor(index));
}

}  // namespace jacassine::platform::win32
