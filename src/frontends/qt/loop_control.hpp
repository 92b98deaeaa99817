// What the Qt windows share about the message loop: which window is the main one (as the core
// named it), and whether it asked the loop to end.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "platform/window_role.hpp"

namespace jacassine::platform::qt {

class LoopControl {
 public:
  // A window registers as it is created, in the role the core gave it.
  void Register(QWidget* window, WindowRole role) {
    if (role == WindowRole::kMain) {
      main_ = window;
      registered_ = true;
    }
  }
  QWidget* MainWindow() const { return main_; }
  bool IsMain(const QWidget* window) const { return registered_ && main_ == window; }

  // The main window closed: the loop ends (at once when it runs, or is not entered). Qt's exit()
  // outside a running loop would make the next modal box return at once, so it waits for one.
  void Quit() {
    quit_requested_ = true;
    if (running_) QCoreApplication::exit(0);
  }
  void SetRunning(bool running) { running_ = running; }
  bool QuitRequested() const { return quit_requested_; }

 private:
  QPointer<QWidget> main_;
  bool registered_ = false;
  bool quit_requested_ = false;
  bool running_ = false;
};

}  // namespace jacassine::platform::qt
