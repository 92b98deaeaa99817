// The configuration dialog on Win32: a modeless dialog whose controls are placed in pixels from
// their 96-dpi design bounds, scaled to the screen's dpi. Buttons, Enter, Esc, the close box and
// the user's edits of the number field are reported to the core.
#pragma once

#include "frontends/win32/windows_api.hpp"

#include "frontends/win32/session.hpp"
#include "platform/dialog_window.hpp"

namespace jacassine::platform::win32 {

class Win32DialogWindow final : public DialogWindow {
 public:
  Win32DialogWindow(Session& session, DialogEvents& events, WindowRole role);
  ~Win32DialogWindow() override;
  Win32DialogWindow(const Win32DialogWindow&) = delete;
  Win32DialogWindow& operator=(const Win32DialogWindow&) = delete;

  HWND handle() const { return dialog_; }

  void SetNumberFieldValue(int value) override;
  void SetNumberFieldRange(int minimum, int maximum) override;
  void Close() override;
  bool ChooseFont(Font& font) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void CreateControls();
  // Places the controls, fonts and glyphs for `dpi` and sizes the frame around them.
  void LayOut(int dpi);
  void ReleaseDpiResources();
  void OnCommand(int id, int code);

  Session& session_;
  DialogEvents* events_;
  HWND dialog_ = nullptr;
  HFONT font_ = nullptr;
  HFONT credit_font_ = nullptr;
  HICON glyphs_[3] = {};
  bool setting_value_ = false;
  // Kept while the dialog lives, so the chooser offers the style and script chosen last.
  LOGFONTA chooser_font_{};
};

}  // namespace jacassine::platform::win32
