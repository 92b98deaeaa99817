// The windowing system as start-up sees it: the single-instance handshake, window creation, the
// message loop and the error box. One implementation per front end (Win32, Qt), a fake in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.hpp"
#include "platform/dialog_window.hpp"
#include "platform/hosted_window.hpp"
#include "platform/input.hpp"
#include "platform/monitors.hpp"
#include "platform/saver_window.hpp"
#include "platform/window_role.hpp"

namespace jacassine::platform {

// Raised by CreateSaverWindow and CreateDialogWindow when the system cannot create the window.
class WindowError : public base::Error {
 public:
  WindowError()
      : Error(
            "Erreur lors de la cr\xE9"
            "ation de la fen\xEAtre") {}
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The executable's full path, from which the grammar and settings files are named.
  virtual std::string ExecutablePath() = 0;

  // Looks for a running saver (its window class or socket named by the core's saver class name);
  // when there is one, asks it for a recall and returns true.
  virtual bool RecallRunningSaver() = 0;

  // Creates the saver window, hidden, in `role`. It registers as the running saver (class name or
  // local server) and reports to `events`. Both raise WindowError when the system cannot create
  // the window.
  virtual std::unique_ptr<SaverWindow> CreateSaverWindow(SaverEvents& events, WindowRole role) = 0;
  // Creates the configuration dialog's window, hidden, in `role`, reporting to `events`.
  virtual std::unique_ptr<DialogWindow> CreateDialogWindow(DialogEvents& events,
                                                           WindowRole role) = 0;

  // Creates our window inside `host`, in `role`, filling its client area, reporting to `events`;
  // null when `host` is no window.
  virtual std::unique_ptr<HostedWindow> CreateHostedWindow(HostedEvents& events,
                                                           const HostWindow& host,
                                                           WindowRole role) = 0;

  // Shows the main window (honouring the show command the program was started with) and runs the
  // message loop until the main window closes, handing the input it takes from the queue to
  // `sink`.
  virtual void RunLoop(InputSink& sink) = 0;

  // The monitors, the primary one first; empty when the system names none.
  virtual std::vector<Monitor> Monitors() = 0;
  // A cover window over `monitor` (see CoverWindow), shown at once.
  virtual std::unique_ptr<CoverWindow> CreateCoverWindow(const Monitor& monitor) = 0;
  // Reports every change of the monitors to `events` from now on; nullptr stops the reports.
  virtual void WatchMonitors(MonitorEvents* events) = 0;

  // The standard error box: stop icon, an OK button, `caption` and `text` (Windows-1252). Modal:
  // returns when the user has answered it; timers go on ticking meanwhile.
  virtual void ShowErrorBox(std::string_view caption, std::string_view text) = 0;

  // The colour, as 0x00BBGGRR, of the system colour `index` (Win32's COLOR_* numbering: 5 the
  // window background, 8 the window text, ...); black for an index the system has no colour for.
  virtual std::int32_t SystemColor(int index) = 0;
  // Writes `line` (Windows-1252) and a line break to the standard error stream. False when the
  // program keeps none that anyone reads (a Windows program, which has no console).
  virtual bool WriteError(std::string_view line) = 0;
};

}  // namespace jacassine::platform
