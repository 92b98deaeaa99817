/*
 * Shows the configuration dialog as a modeless Win32 dialog and turns its messages into calls on
 * the DialogEvents object. The constructor makes an empty dialog, adds the controls from the
 * design table, lays them out for the window's DPI and registers the result with the session.
 * Messages go from DialogProc, which finds the object in the dialog's user data, through Handle
 * and, for commands, on to OnCommand. Fonts and icons depend on the DPI: LayOut replaces them as a
 * set, and the destructor frees them after the window.
 */
#include "frontends/win32/dialog_window.hpp"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frontends/win32/dialog_layout.hpp"
#include "frontends/win32/dpi.hpp"
#include "frontends/win32/number_field.hpp"
#include "frontends/win32/number_field_buttons.hpp"
#include "frontends/win32/resource_ids.h"
#include "platform/platform.hpp"

namespace jacassine::platform::win32 {
namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK;

// An empty in-memory dialog template: the controls are added in pixels afterwards.
std::vector<WORD> EmptyTemplate() {
  // DLGTEMPLATE takes 18 bytes, so this makes 9 + 3 = 12 words. Without DS_SETFONT no font fields
  // follow the title, and the three zero words complete the template.
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);  // no menu, class, title
  auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
  header->style = kDialogStyle;
  header->dwExtendedStyle = WS_EX_DLGMODALFRAME;
  header->cdit = 0;
  return words;
}

HFONT MakeFont(const char* face, int height, int weight) {
  LOGFONTA logfont{};
  // A negative height asks for the character height without internal leading; a positive one would
  // mean the whole cell.
  logfont.lfHeight = -height;
  logfont.lfWeight = weight;
  logfont.lfCharSet = DEFAULT_CHARSET;
  // One byte short of the array, so the zero from the initialiser still ends a name that is too
  // long.
  std::strncpy(logfont.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&logfont);
}

HICON LoadGlyph(HINSTANCE instance, int id, int dpi) {
  const int size = Scale(16, dpi);
  // Loaded without LR_SHARED, so each icon is the caller's to destroy.
  return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
}

// The up-down control, aligned to its buddy, overlaps the edit's border; the pair is widened back
// to the design width, the buttons keeping their own.
void FitNumberFieldIntoBounds(HWND dialog, HWND edit, HWND buttons, int right) {
  RECT edit_rect;
  RECT buttons_rect;
  GetWindowRect(edit, &edit_rect);
  GetWindowRect(buttons, &buttons_rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&edit_rect), 2);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&buttons_rect), 2);
  // With the design edge at 100 and the buttons ending at 98, the gap is 2: the edit grows by 2
  // and the buttons move right by 2, which keeps their overlap.
  const int gap = right - buttons_rect.right;
  if (gap == 0) return;
  SetWindowPos(edit, nullptr, 0, 0, edit_rect.right - edit_rect.left + gap,
               edit_rect.bottom - edit_rect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(buttons, nullptr, buttons_rect.left + gap, buttons_rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

Win32DialogWindow::Win32DialogWindow(Session& session, DialogEvents& events, WindowRole role)
    : session_(session), events_(&events) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  chooser_font_.lfWeight = FW_NORMAL;
  chooser_font_.lfCharSet = DEFAULT_CHARSET;
  const std::vector<WORD> empty = EmptyTemplate();
  dialog_ = CreateDialogIndirectParamA(
      session.instance(), reinterpret_cast<const DLGTEMPLATE*>(empty.data()), session.app_window(),
      &Win32DialogWindow::DialogProc, reinterpret_cast<LPARAM>(this));
  // A throw here skips the destructor; no window, font or icon exists yet that would need it.
  if (dialog_ == nullptr) throw WindowError();
  SetWindowTextA(dialog_, std::string(settings_dialog::kDialogCaption).c_str());
  CreateControls();
  session_.AddWindow(dialog_, role);
  session_.SetDialog(dialog_);
}

Win32DialogWindow::~Win32DialogWindow() {
  // Messages sent during the teardown must not reach the events object nor, once the user data is
  // zero, this one.
  events_ = nullptr;
  if (dialog_ != nullptr) {
    session_.RemoveWindow(dialog_);
    SetWindowLongPtrA(dialog_, DWLP_USER, 0);
    DestroyWindow(dialog_);
  }
  // Last, because the controls use these fonts and icons until they are destroyed.
  ReleaseDpiResources();
}

void Win32DialogWindow::CreateControls() {
  HINSTANCE instance = session_.instance();
  // Created in the table's order, which is the tab order.
  for (const settings_dialog::ControlRow& row : settings_dialog::kDialogLayout) {
    const char* cls = "STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD ex_style = 0;
    switch (row.kind) {
      case settings_dialog::ControlKind::kDefaultButton:
        cls = "BUTTON";
        style |= WS_TABSTOP | BS_DEFPUSHBUTTON;
        break;
      case settings_dialog::ControlKind::kButton:
        cls = "BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
      case settings_dialog::ControlKind::kNumberField:
        cls = "EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        ex_style = WS_EX_CLIENTEDGE;
        break;
      case settings_dialog::ControlKind::kLabel:
      case settings_dialog::ControlKind::kCredit:
        style |= SS_LEFT | SS_NOPREFIX;
        break;
      case settings_dialog::ControlKind::kBevel:
        style |= SS_ETCHEDFRAME;
        break;
    }
    const std::string caption(row.caption);
    // Created with no size: LayOut gives the bounds. For a child window the menu argument carries
    // the control id, by which LayOut finds it and OnCommand tells it apart.
    HWND control = CreateWindowExA(ex_style, cls, caption.c_str(), style, 0, 0, 0, 0, dialog_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(row.control))),
                                   instance, nullptr);
    if (row.kind == settings_dialog::ControlKind::kNumberField) {
      AttachNumberField(control);
      // Created right after the edit, so the tab order goes on to "police".
      HWND buttons = CreateWindowExA(
          0, UPDOWN_CLASSA, "",
          WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT |
              UDS_NOTHOUSANDS,
          0, 0, 0, 0, dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kNumberFieldButtons)),
          instance, nullptr);
      // Step 1 whatever the time a button or arrow key is held.
      UDACCEL accel{0, 1};
      SendMessageA(buttons, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
      AttachNumberFieldButtons(buttons);
    }
  }
  // The template held no buttons, so the dialog manager has to be told which one Enter presses.
  SendMessageA(dialog_, DM_SETDEFID, kOkButton, 0);
  LayOut(WindowDpi(dialog_));

  // Centred on the screen; the focus at the start: "OK".
  RECT frame;
  // Measured after LayOut, which sets the final size. A frame 300 wide on a 1920-pixel screen
  // starts at (1920 - 300) / 2 = 810.
  GetWindowRect(dialog_, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(dialog_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Unlike SetFocus, this message also keeps the default button's border in step with the focus.
  SendMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog_, kOkButton)),
               TRUE);
}

void Win32DialogWindow::ReleaseDpiResources() {
  for (HICON& glyph : glyphs_) {
    if (glyph != nullptr) DestroyIcon(glyph);
    glyph = nullptr;
  }
  if (font_ != nullptr) DeleteObject(font_);
  if (credit_font_ != nullptr) DeleteObject(credit_font_);
  font_ = credit_font_ = nullptr;
}

// Runs at creation and again at each DPI change. The old handles are kept aside because WM_SETFONT
// and BM_SETIMAGE leave ownership with the sender, and the controls go on using the old objects
// until they are given the new ones.
void Win32DialogWindow::LayOut(int dpi) {
  HFONT old_font = font_;
  HFONT old_credit_font = credit_font_;
  HICON old_glyphs[3] = {glyphs_[0], glyphs_[1], glyphs_[2]};
  font_ = MakeFont("MS Shell Dlg", Scale(11, dpi), FW_BOLD);
  credit_font_ = MakeFont("Small Fonts", Scale(9, dpi), FW_NORMAL);
  HINSTANCE instance = session_.instance();
  glyphs_[0] = LoadGlyph(instance, IDI_OK_GLYPH, dpi);
  glyphs_[1] = LoadGlyph(instance, IDI_CANCEL_GLYPH, dpi);
  glyphs_[2] = LoadGlyph(instance, IDI_FONT_GLYPH, dpi);

  for (const settings_dialog::ControlRow& row : settings_dialog::kDialogLayout) {
    HWND control = GetDlgItem(dialog_, IdOf(row.control));
    SetWindowPos(control, nullptr, Scale(row.bounds.left, dpi), Scale(row.bounds.top, dpi),
                 Scale(row.bounds.width, dpi), Scale(row.bounds.height, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const bool credit = row.kind == settings_dialog::ControlKind::kCredit;
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(credit ? credit_font_ : font_),
                 TRUE);
    if (row.kind == settings_dialog::ControlKind::kNumberField) {
      // The buttons go inside the edit's design bounds, on its right.
      HWND buttons = GetDlgItem(dialog_, kNumberFieldButtons);
      // Naming the buddy again makes the buttons align to the edit's new bounds, so this comes
      // after the edit is placed and before the pair is fitted.
      SendMessageA(buttons, UDM_SETBUDDY, reinterpret_cast<WPARAM>(control), 0);
      FitNumberFieldIntoBounds(dialog_, control, buttons,
                               Scale(row.bounds.left, dpi) + Scale(row.bounds.width, dpi));
    }
  }
  // Same order as glyphs_, since the loop pairs them by index.
  const int glyph_buttons[] = {kOkButton, kCancelButton, kFontButton};
  for (int i = 0; i < 3; ++i) {
    SendDlgItemMessageA(dialog_, glyph_buttons[i], BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(glyphs_[i]));
  }
  for (HICON glyph : old_glyphs) {
    if (glyph != nullptr) DestroyIcon(glyph);
  }
  if (old_font != nullptr) DeleteObject(old_font);
  if (old_credit_font != nullptr) DeleteObject(old_credit_font);

  // A fixed frame around the design client size.
  RECT frame{0, 0, Scale(settings_dialog::kDialogClientSize.width, dpi),
             Scale(settings_dialog::kDialogClientSize.height, dpi)};
  // The rectangle grows outward from the client area, so left and top can turn negative and the
  // window's size is the difference: from -3 to 303 makes 306.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(dialog_, GWL_EXSTYLE)));
  SetWindowPos(dialog_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32DialogWindow::SetNumberFieldValue(int value) {
  // Both calls below can change the edit's text, and EN_CHANGE is sent before they return; the
  // flag keeps OnCommand from reporting these changes as the user's edits.
  setting_value_ = true;
  SendDlgItemMessageA(dialog_, kNumberFieldButtons, UDM_SETPOS32, 0, value);
  // Written separately because the up-down control clamps its position to its range: with a
  // maximum of 999, a value of 5000 puts the buttons at 999 while the text shows 5000.
  SetDlgItemTextA(dialog_, kIntervalEdit, std::to_string(value).c_str());
  setting_value_ = false;
}

void Win32DialogWindow::SetNumberFieldRange(int minimum, int maximum) {
  SendDlgItemMessageA(dialog_, kNumberFieldButtons, UDM_SETRANGE32, static_cast<WPARAM>(minimum),
                      maximum);
}

void Win32DialogWindow::Close() {
  ShowWindow(dialog_, SW_HIDE);
  session_.CloseMain(dialog_);
}

bool Win32DialogWindow::ChooseFont(Font& font) {
  // Points to pixels, negative for character height: 12 points at 96 DPI give 12 * 96 / 72 = 16,
  // so -16. Only height and face come from the caller's font; weight and the other style fields
  // stay as the chooser last left them.
  chooser_font_.lfHeight = -base::MulDiv(font.size, WindowDpi(dialog_), 72);
  std::memset(chooser_font_.lfFaceName, 0, sizeof chooser_font_.lfFaceName);
  // At most 31 bytes are copied into the cleared array, so the name stays terminated.
  std::memcpy(chooser_font_.lfFaceName, font.face.data(),
              std::min<std::size_t>(font.face.size(), LF_FACESIZE - 1));
  CHOOSEFONTA chooser{};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = dialog_;
  chooser.lpLogFont = &chooser_font_;
  chooser.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  chooser.rgbColors = static_cast<COLORREF>(font.color);
  // Also false when the chooser fails; in both cases the caller's font is untouched.
  if (!::ChooseFontA(&chooser)) return false;
  font.color = static_cast<std::int32_t>(chooser.rgbColors);
  // The chooser counts in tenths of a point, and the fraction is dropped: 125 becomes 12.
  font.size = chooser.iPointSize / 10;
  font.face = chooser_font_.lfFaceName;
  return true;
}

void Win32DialogWindow::OnCommand(int id, int code) {
  if (events_ == nullptr) return;
  switch (id) {
    case kOkButton:
      if (code == BN_CLICKED) events_->ConfirmPressed();
      break;
    case kCancelButton:
      // Escape, where IsDialogMessage translates it, arrives as IDCANCEL with code 0, which equals
      // BN_CLICKED, and so takes the same path.
      if (code == BN_CLICKED) events_->CancelPressed();
      break;
    case kFontButton:
      if (code == BN_CLICKED) events_->FontPressed();
      break;
    case kIntervalEdit:
      if (code == EN_CHANGE && !setting_value_) {
        HWND field = GetDlgItem(dialog_, kIntervalEdit);
        // One more for the zero GetWindowTextA writes; the resize then cuts to the count it
        // returns. For "45" that is 3 bytes, then 2.
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(field)) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextA(field, text.data(), static_cast<int>(text.size()))));
        events_->IntervalEdited(text);
      }
      break;
    default:
      break;
  }
}

INT_PTR Win32DialogWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DPICHANGED: {
      // Moved to a screen of another scale: the design is laid out again for it, in the place the
      // system suggests.
      LayOut(LOWORD(wparam));
      // Only the position is taken from the suggestion, as LayOut has already set the size.
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(dialog_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_CLOSE:
      // The close box: as "Annuler".
      if (events_ != nullptr) events_->CancelPressed();
      // Reported as handled: the default dialog procedure would otherwise answer with an IDCANCEL
      // command of its own.
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK Win32DialogWindow::DialogProc(HWND dialog, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  // The creation parameter, the object's address, comes with this message; messages before it find
  // no object and get the default handling.
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lparam);
    // FALSE keeps the dialog manager from setting the focus; CreateControls does that once there
    // are controls.
    return FALSE;
  }
  auto* self = reinterpret_cast<Win32DialogWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
  return self != nullptr ? self->Handle(message, wparam, lparam) : FALSE;
}

}  // namespace jacassine::platform::win32
