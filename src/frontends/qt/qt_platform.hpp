// The windowing system as start-up sees it, on Qt 6 Widgets. A QApplication must exist first.
#pragma once

#include <QPointer>
#include <QWindow>

#include "frontends/qt/loop_control.hpp"
#include "frontends/qt/monitor_watch.hpp"
#include "platform/platform.hpp"

namespace jacassine::platform::qt {

class QtPlatform final : public Platform {
 public:
  QtPlatform();

  std::string ExecutablePath() override;
  bool RecallRunningSaver() override;
  std::unique_ptr<SaverWindow> CreateSaverWindow(SaverEvents& events, WindowRole role) override;
  std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEvents& events, WindowRole role) override;
  std::unique_ptr<HostedWindow> CreateHostedWindow(HostedEvents& events, const HostWindow& host,
                                                   WindowRole role) override;
  // Takes the hosted path when hosted_ is set; otherwise it shows the main window registered in
  // loop_, or nothing if a quit was already requested.
  void RunLoop(InputSink& sink) override;
  void ShowErrorBox(std::string_view caption, std::string_view text) override;
  std::int32_t SystemColor(int index) override;
  std::vector<Monitor> Monitors() override;
  std::unique_ptr<CoverWindow> CreateCoverWindow(const Monitor& monitor) override;
  void WatchMonitors(MonitorEvents* events) override;
  bool WriteError(std::string_view line) override;

 private:
  // Dereferences hosted_ unchecked, so RunLoop tests it first.
  void RunHostedLoop();

  // Shared by reference with the windows created here, and the hosted window's quit callback
  // captures this object.
  LoopControl loop_;
  MonitorWatch monitor_watch_;
  // Set only for a hosted window in the main role. The caller owns that window; the pointer turns
  // null when it is destroyed.
  QPointer<QWindow> hosted_;
};

}  // namespace jacassine::platform::qt
