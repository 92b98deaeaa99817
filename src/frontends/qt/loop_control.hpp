// What the Qt windows share about the message loop: which window is the main one (the first
// created), whether it asked the loop to end, and whether a modal box or dialog runs its own loop.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace jacassine::platform::qt {

class LoopControl {
 public:
  // The first window registered becomes the main window.
  void Register(QWidget* window) {
    if (!registered_) {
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

  // While a modal box or dialog runs its own loop, input does not reach the saver's filter, as on
  // Windows, where a system modal loop does not pass through the application's message hook.
  class ModalScope {
   public:
    explicit ModalScope(LoopControl& loop) : loop_(loop) { ++loop_.modal_depth_; }
    ~ModalScope() { --loop_.modal_depth_; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

   private:
    LoopControl& loop_;
  };
  bool InModalLoop() const { return modal_depth_ > 0; }

 private:
  QPointer<QWidget> main_;
  bool registered_ = false;
  bool quit_requested_ = false;
  bool running_ = false;
  int modal_depth_ = 0;
};

}  // namespace jacassine::platform::qt
