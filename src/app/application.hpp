// The application layer the saver screen, the hosted screen and the settings dialog run on: the
// application title, which window is the main one, the guard that turns an event handler's error
// into the standard error box, and the application-wide input filter.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/guard.hpp"
#include "platform/input.hpp"
#include "platform/platform.hpp"

namespace jacassine::app {

// The executable's file name without its folder, cut at its first dot, in lower case after its
// first letter (Windows-1252 case mapping): "C:\\Saver\\JACASSINE.SCR" gives "Jacassine",
// "/opt/jacassine/jacassine" gives "jacassine".
std::string ApplicationTitle(std::string_view executable_path);

// The error box's text for an error message: a full stop is added when the last byte sorts above
// "." (so "... introuvable" gets one and "... (3)" or "...!" do not).
std::string ErrorBoxText(std::string_view message);

class Application final : public platform::InputSink {
 public:
  // The application input filter: sees every queued input before it is dispatched.
  using InputFilter = std::function<void(const platform::InputEvent&)>;

  explicit Application(platform::Platform& platform);

  platform::Platform& Platform() noexcept { return platform_; }
  // The role of the next window the core creates: the first window created is the main window.
  platform::WindowRole NextWindowRole() noexcept;
  const std::string& ExecutablePath() const noexcept { return executable_path_; }
  const std::string& Title() const noexcept { return title_; }

  // Runs an event handler; an error it raises is shown in the error box instead of leaving it.
  template <class Handler>
  void Guard(Handler&& handler) noexcept {
    RunGuarded(handler, [this](std::string_view message) { ShowException(message); });
  }

  // The standard error box for `message`, captioned with the title. While it is open, queued
  // input does not reach the filter (the box's own loop handles it).
  void ShowException(std::string_view message) noexcept;
  bool ErrorBoxOpen() const noexcept { return open_error_boxes_ > 0; }

  // Installed and removed by the saver window's show and hide steps; empty when none.
  InputFilter OnInput;

  // The message loop's hand-over: feeds the filter unless an error box is open.
  void HandleInput(const platform::InputEvent& input) override;

  // Shows the main window and runs the loop until it closes; returns at once without one.
  void Run();

 private:
  platform::Platform& platform_;
  std::string executable_path_;
  std::string title_;
  int open_error_boxes_ = 0;
  bool main_window_named_ = false;
};

}  // namespace jacassine::app
