// A cover on Win32: a black, topmost pop-up over one monitor other than the primary, owned by the
// application window. It never takes the focus (the saver window keeps it, so keys reach the
// filter from there) and has no taskbar button; its mouse input is queued, as any window's, and
// so passes through the loop's filter.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include "frontends/win32/painted_label.hpp"
#include "frontends/win32/session.hpp"
#include "frontends/win32/window_procedure.hpp"
#include "platform/monitors.hpp"

namespace jacassine::platform::win32 {

// The covers' window class: not "ma jacassine", so a second start finds the saver window alone.
inline constexpr const char* kCoverClassName = "Jacassine cover";

class Win32CoverWindow final : public CoverWindow {
 public:
  Win32CoverWindow(Session& session, const Monitor& monitor);
  ~Win32CoverWindow() override;
  Win32CoverWindow(const Win32CoverWindow&) = delete;
  Win32CoverWindow& operator=(const Win32CoverWindow&) = delete;

  HWND handle() const { return window_; }

  Size MeasureLabel(std::string_view caption, const Font& font, int width) override;
  void ShowLabel(std::string_view caption, const Font& font, Rect bounds) override;
  void HideLabel() override;

 private:
  friend LRESULT CALLBACK ForwardToOwner<Win32CoverWindow>(HWND window, UINT message, WPARAM wparam,
                                                           LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = nullptr;
  PaintedLabel label_;
};

}  // namespace jacassine::platform::win32
