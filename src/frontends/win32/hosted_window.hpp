// Our window in the shell's preview: a child (WS_CHILD | WS_VISIBLE) of the window the shell
// gives, of a class of its own, filling the parent's client area and following its size. It ends
// the loop when the parent is destroyed; it keeps nothing a kill could lose.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include <memory>

#include "frontends/win32/painted_label.hpp"
#include "frontends/win32/session.hpp"
#include "frontends/win32/window_procedure.hpp"
#include "platform/hosted_window.hpp"

namespace jacassine::platform::win32 {

class Win32HostedWindow final : public HostedWindow {
 public:
  // Null when `parent` is no window.
  static std::unique_ptr<Win32HostedWindow> Create(Session& session, HostedEvents& events,
                                                   HWND parent, WindowRole role);
  ~Win32HostedWindow() override;
  Win32HostedWindow(const Win32HostedWindow&) = delete;
  Win32HostedWindow& operator=(const Win32HostedWindow&) = delete;

  HWND handle() const { return window_; }

  Size ClientSize() override;
  Size ScreenSize() override;
  int ScreenDpi() override;
  bool StartTimer(unsigned interval_ms) override;
  void StopTimer() override;
  Size MeasureLabel(std::string_view caption, const Font& font, int width) override;
  void ShowLabel(std::string_view caption, const Font& font, Rect bounds) override;

 private:
  Win32HostedWindow(Session& session, HostedEvents& events, HWND parent, WindowRole role);
  friend LRESULT CALLBACK ForwardToOwner<Win32HostedWindow>(HWND window, UINT message,
                                                            WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  // Ends the loop when the parent is gone, and takes its client size when it changed.
  void FollowParent();

  Session& session_;
  HostedEvents* events_;
  HWND parent_;
  HWND window_ = nullptr;
  PaintedLabel label_;
};

}  // namespace jacassine::platform::win32
