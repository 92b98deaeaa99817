// The saver window on Win32: a black, topmost pop-up of class "ma jacassine" whose label is
// painted double-buffered. It reports show, activation, timer ticks and the recall to the core.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include <string>

#include "platform/saver_window.hpp"
#include "frontends/win32/label_canvas.hpp"
#include "frontends/win32/session.hpp"

namespace jacassine::platform::win32 {

class Win32SaverWindow final : public SaverWindow {
 public:
  Win32SaverWindow(Session& session, SaverEvents& events);
  ~Win32SaverWindow() override;
  Win32SaverWindow(const Win32SaverWindow&) = delete;
  Win32SaverWindow& operator=(const Win32SaverWindow&) = delete;

  HWND handle() const { return window_; }

  Point CursorPos() override;
  void ShowCursor(bool show) override;
  void Close() override;
  void Maximize() override;
  Size OuterSize() override;
  int ScreenDpi() override;
  bool StartTimer(unsigned interval_ms) override;
  void StopTimer() override;
  Size MeasureLabel(std::string_view caption, const LabelFont& font, int width) override;
  void ShowLabel(std::string_view caption, const LabelFont& font, Rect bounds) override;
  bool IsIconic() override;
  void Restore() override;
  void BringToFront() override;

 private:
  enum class Event : WPARAM { kShow, kActivate, kTimer, kRecall };
  // Marks the span of one of the methods above: events that arise inside it (an activation
  // caused by Restore, say) are posted and reported once the core's handler has returned.
  class MethodScope;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Report(Event event);

  Session& session_;
  SaverEvents* events_;
  HWND window_ = nullptr;
  int method_depth_ = 0;
  LabelCanvas canvas_;
};

}  // namespace jacassine::platform::win32
