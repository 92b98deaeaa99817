// The windowing system as start-up sees it: the single-instance handshake, window creation, the
// message loop and the error box. One implementation per front end (Win32, Qt), a fake in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/messages.hpp"
#include "platform/dialog_window.hpp"
#include "platform/hosted_window.hpp"
#include "platform/saver_window.hpp"

namespace jacassine::platform {

// Where the message loop hands every message it takes from the queue (input, timers, posted
// messages; not the quit message, and not messages sent to a window), before it is dispatched.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void HandleMessage(const Message& message) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The executable's full path, from which the grammar and settings files are named.
  virtual std::string ExecutablePath() = 0;

  // Looks for a running saver window (class kSaverClassName); when there is one, posts it
  // WM_RECALL and returns true.
  virtual bool RecallRunningSaver() = 0;

  // Creates the saver window, hidden. It registers as the running saver (class name or local
  // server) and reports to `events`. The first window created is the main window.
  virtual std::unique_ptr<SaverWindow> CreateSaverWindow(SaverEvents& events) = 0;
  // Creates the configuration dialog, hidden, reporting to `events`.
  virtual std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEvents& events) = 0;

  // Creates our window inside `host`, filling its client area, reporting to `events`; null when
  // `host` is no window. The first window created is the main window.
  virtual std::unique_ptr<HostedWindow> CreateHostedWindow(HostedEvents& events,
                                                           const HostWindow& host) = 0;

  // Shows the main window (honouring the show command the program was started with) and runs the
  // message loop until the main window closes, handing queued messages to `sink`.
  virtual void RunLoop(MessageSink& sink) = 0;

  // The standard error box: stop icon, an OK button, `caption` and `text` (Windows-1252). Modal:
  // returns when the user has answered it; timers go on ticking meanwhile.
  virtual void ShowErrorBox(std::string_view caption, std::string_view text) = 0;

  // Writes `line` (Windows-1252) and a line break to the standard error stream. False when the
  // program keeps none that anyone reads (a Windows program, which has no console).
  virtual bool WriteError(std::string_view line) = 0;
};

}  // namespace jacassine::platform
