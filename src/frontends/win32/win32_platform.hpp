// The Platform on Win32: the single-instance handshake with FindWindowA and PostMessageA, window
// creation, the message loop and the standard error box.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include "frontends/win32/input_translation.hpp"
#include "frontends/win32/session.hpp"
#include "platform/platform.hpp"

namespace jacassine::platform::win32 {

class Win32Platform final : public Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);

  std::string ExecutablePath() override;
  bool RecallRunningSaver() override;
  std::unique_ptr<SaverWindow> CreateSaverWindow(SaverEvents& events, WindowRole role) override;
  std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEvents& events, WindowRole role) override;
  std::unique_ptr<HostedWindow> CreateHostedWindow(HostedEvents& events, const HostWindow& host,
                                                   WindowRole role) override;
  void RunLoop(InputSink& sink) override;
  void ShowErrorBox(std::string_view caption, std::string_view text) override;
  std::int32_t SystemColor(int index) override;
  std::vector<Monitor> Monitors() override;
  std::unique_ptr<CoverWindow> CreateCoverWindow(const Monitor& monitor) override;
  void WatchMonitors(MonitorEvents* events) override;
  // A Windows program has no console: nobody reads its error stream.
  bool WriteError(std::string_view line) override;

  Session& session() { return session_; }

 private:
  Session session_;
};

// The message loop without showing anything: the input every queued message but WM_QUIT carries
// goes to `sink` first, then the message to the dialog's keyboard handling or to its window.
// Returns at WM_QUIT.
void PumpMessages(Session& session, InputSink& sink);

}  // namespace jacassine::platform::win32
