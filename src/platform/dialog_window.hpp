// What the configuration dialog's behaviour asks of a windowing system, and what the dialog
// reports back. The dialog's widgets, captions and layout are the implementation's; what the
// buttons and the number field do is the core's.
#pragma once

#include <string>
#include <string_view>

#include "platform/font.hpp"

namespace jacassine::platform {

// Events of the dialog, implemented by the core; each guards itself, so they do not throw.
class DialogEvents {
 public:
  virtual ~DialogEvents() = default;
  // The number field's text changed by the user (typing, its arrows or buttons), not by SetValue.
  virtual void IntervalEdited(std::string_view text) = 0;
  virtual void ConfirmPressed() = 0;  // "OK", or Enter
  virtual void CancelPressed() = 0;   // "Annuler", Esc, or the close box
  virtual void FontPressed() = 0;     // "police"
  // The idle-start row (see DialogWindow::OffersIdleStart) changed by the user: its check box, and
  // its minutes field's value. Only a front end that offers the row reports it.
  virtual void IdleStartEdited(bool /*on*/, int /*minutes*/) {}
};

class DialogWindow {
 public:
  virtual ~DialogWindow() = default;
  // Shows `value` in the number field without reporting it as a change.
  virtual void SetNumberFieldValue(int value) = 0;
  // The range the number field's arrows and buttons keep to.
  virtual void SetNumberFieldRange(int minimum, int maximum) = 0;
  // Closes the dialog; as the main window, this ends the message loop.
  virtual void Close() = 0;
  // Runs the font chooser initialised with `font`; true, with its colour, size and face updated,
  // when confirmed.
  virtual bool ChooseFont(Font& font) = 0;

  // The idle-start row ("start after N minutes of inactivity"), offered where no system starts
  // the saver on idle (Linux); a front end that does not offer it keeps these defaults.
  virtual bool OffersIdleStart() const { return false; }
  // Shows the row's state, without reporting it as a change; the field keeps to the range.
  virtual void SetIdleStart(bool /*on*/, int /*minutes*/, int /*minimum*/, int /*maximum*/) {}
  // Starts `program --idle` (the idle watcher) detached from this process: it outlives the
  // dialog. False when it could not be started.
  virtual bool StartIdleWatcher(const std::string& /*program*/) { return false; }
};

}  // namespace jacassine::platform
