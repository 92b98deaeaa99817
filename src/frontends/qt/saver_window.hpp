// The saver window on Qt: a black, frameless, always-on-top widget that draws the label itself.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "frontends/qt/label_drawing.hpp"
#include "platform/saver_window.hpp"
#include "platform/window_role.hpp"

namespace jacassine::platform::qt {

class LoopControl;
class RecallServer;
class X11ScreenHold;

class QtSaverWindow final : public QWidget, public SaverWindow {
 public:
  QtSaverWindow(SaverEvents& events, LoopControl& loop, WindowRole role);
  ~QtSaverWindow() override;

  Point CursorPos() override;
  bool KnowsCursorPos() override;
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

  // Where the label is drawn now (for tests).
  QRect LabelBounds() const { return label_.bounds; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  SaverEvents& events_;
  LoopControl& loop_;
  QTimer timer_;
  int cursor_count_ = 0;  // Win32's display counter: the cursor is hidden while it is below 0
  LabelDrawing label_;
  std::unique_ptr<RecallServer> recall_;
  std::unique_ptr<X11ScreenHold> screen_hold_;  // on X11, from the show step to the end
};

}  // namespace jacassine::platform::qt
