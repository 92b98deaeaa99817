// A real platform with the executable placed in a folder of the test's own (so the grammar and
// the settings file are read and written there) and error boxes recorded instead of shown.
// Everything else goes to the real platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.hpp"

namespace jacassine::testing {

template <class Real>
class PlatformInFolder final : public platform::Platform {
 public:
  template <class... Args>
  explicit PlatformInFolder(std::string executable, Args&&... args)
      : real_(std::forward<Args>(args)...), executable_(std::move(executable)) {}
  Real& real() { return real_; }

  std::string ExecutablePath() override { return executable_; }
  bool RecallRunningSaver() override { return real_.RecallRunningSaver(); }
  std::unique_ptr<platform::SaverWindow> CreateSaverWindow(platform::SaverEvents& e,
                                                           platform::WindowRole role) override {
    return real_.CreateSaverWindow(e, role);
  }
  std::unique_ptr<platform::DialogWindow> CreateDialogWindow(platform::DialogEvents& e,
                                                             platform::WindowRole role) override {
    return real_.CreateDialogWindow(e, role);
  }
  std::unique_ptr<platform::HostedWindow> CreateHostedWindow(platform::HostedEvents& e,
                                                             const platform::HostWindow& host,
                                                             platform::WindowRole role) override {
    return real_.CreateHostedWindow(e, host, role);
  }
  void RunLoop(platform::InputSink& sink) override { real_.RunLoop(sink); }
  std::vector<platform::Monitor> Monitors() override { return real_.Monitors(); }
  std::unique_ptr<platform::CoverWindow> CreateCoverWindow(const platform::Monitor& m) override {
    return real_.CreateCoverWindow(m);
  }
  void WatchMonitors(platform::MonitorEvents* events) override { real_.WatchMonitors(events); }
  std::int32_t SystemColor(int index) override { return real_.SystemColor(index); }
  void ShowErrorBox(std::string_view caption, std::string_view text) override {
    errors.push_back(std::string(caption) + ": " + std::string(text));
  }

  // Lines for the error stream are recorded with the boxes.
  bool WriteError(std::string_view line) override {
    errors.emplace_back(line);
    return true;
  }

  std::vector<std::string> errors;

 private:
  Real real_;
  std::string executable_;
};

}  // namespace jacassine::testing
