// The saver window on Win32: a black, topmost pop-up of class "ma jacassine" whose label is
// painted double-buffered. It reports show, activation, timer ticks and the recall to the core.
// Once it covers the screen, it takes its place back when another program hides, moves or
// lowers it, or brings a window of its own over it (as soon as saver::AnswerDelay says, as on
// X11).
#pragma once

#include "frontends/win32/windows_api.hpp"

#include "frontends/win32/painted_label.hpp"
#include "frontends/win32/session.hpp"
#include "frontends/win32/window_procedure.hpp"
#include "platform/saver_window.hpp"
#include "saver/answer_delay.hpp"

namespace jacassine::platform::win32 {

class Win32SaverWindow final : public SaverWindow {
 public:
  Win32SaverWindow(Session& session, SaverEvents& events, WindowRole role);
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
  Size MeasureLabel(std::string_view caption, const Font& font, int width) override;
  void ShowLabel(std::string_view caption, const Font& font, Rect bounds) override;
  bool IsIconic() override;
  void Restore() override;
  void BringToFront() override;

 private:
  enum class Event : WPARAM { kShow, kActivate, kTimer, kRecall };
  // Marks the span of one of the methods above: events that arise inside it (an activation
  // caused by Restore, say) are posted and reported once the core's handler has returned.
  class MethodScope;

  friend LRESULT CALLBACK ForwardToOwner<Win32SaverWindow>(HWND window, UINT message, WPARAM wparam,
                                                           LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Report(Event event);
  // Whether the window is no longer where Maximize put it: hidden, elsewhere, no longer topmost,
  // or under a window of another program.
  bool Displaced() const;
  // Checks, after the delay in force, whether the window was displaced, and takes its place back.
  void ScheduleReinstate();
  void Reinstate();

  Session& session_;
  SaverEvents* events_;
  HWND window_ = nullptr;
  int method_depth_ = 0;
  PaintedLabel label_;
  bool covering_ = false;  // from Maximize on
  RECT wanted_{};
  bool reinstate_pending_ = false;
  // Another program's change is answered after this delay.
  saver::AnswerDelay answers_;
};

}  // namespace jacassine::platform::win32
