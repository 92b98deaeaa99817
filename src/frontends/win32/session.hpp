// What the Win32 windows of one run share: the instance, the hidden application window that owns
// them (minimised for a start requested minimised, and the one the recall restores), the main
// window (as the core names it; closing it ends the loop) and the dialog the loop routes keys to.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include <vector>

#include "frontends/win32/monitors.hpp"
#include "platform/window_role.hpp"

namespace jacassine::platform::win32 {

class Session {
 public:
  explicit Session(HINSTANCE instance);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  HINSTANCE instance() const { return instance_; }
  HWND app_window() const { return app_window_; }
  HWND main_window() const { return main_window_; }
  HWND dialog() const { return dialog_; }

  // Every top-level window of ours registers here as it is created, in the role the core gave it.
  void AddWindow(HWND window, WindowRole role);
  void SetDialog(HWND dialog) { dialog_ = dialog; }
  void RemoveWindow(HWND window);

  // The main window's close: ends the message loop.
  void CloseMain(HWND window);
  // Whether the main window closed already (before the loop shows it: nothing is shown).
  bool MainClosed() const { return main_closed_; }

  // One saver per session, whatever the timing of the starts: the saver takes a named mutex as
  // its window is created and holds it to its end. False when another start holds it.
  bool ClaimSaver();
  // Whether another start holds it: a saver that is starting, whose window may not exist yet.
  static bool SaverClaimed();

  // Shows the main window with the command the program was started with; a start requested
  // minimised minimises the application window instead, and the main window is shown when the
  // application is restored.
  void ShowMainWindow();
  // Restores the application window from its minimised state.
  void RestoreApplication();

  // The monitors, from ListMonitors unless a lister was given in its place.
  std::vector<Monitor> Monitors() const { return lister_ ? lister_() : ListMonitors(); }
  void SetMonitorLister(MonitorLister lister) { lister_ = std::move(lister); }
  // Where WM_DISPLAYCHANGE is reported, from the loop; nullptr for nowhere.
  void WatchMonitors(MonitorEvents* events) { monitor_events_ = events; }

 private:
  static LRESULT CALLBACK AppWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void OnApplicationRestored();

  HINSTANCE instance_;
  HWND app_window_ = nullptr;
  HWND main_window_ = nullptr;
  HWND dialog_ = nullptr;
  bool main_shown_ = false;
  bool main_closed_ = false;
  HANDLE saver_claim_ = nullptr;
  MonitorLister lister_;
  MonitorEvents* monitor_events_ = nullptr;
};

}  // namespace jacassine::platform::win32
