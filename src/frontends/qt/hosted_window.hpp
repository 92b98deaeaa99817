// Our window inside a host's window on X11: a child of the foreign window (QWindow::fromWinId)
// that fills the part of it on the screen, follows its size, lets input through to it, and ends
// the program when the host window is destroyed or the process gets SIGTERM, SIGINT or SIGHUP.
#pragma once

#include <QColor>
#include <QFont>
#include <QRasterWindow>
#include <QRect>
#include <QString>
#include <QTimer>
#include <memory>

#include "frontends/qt/label_drawing.hpp"
#include "platform/hosted_window.hpp"

namespace jacassine::platform::qt {

class EndSignals;
class X11Host;

class QtHostedWindow final : public QRasterWindow, public HostedWindow {
 public:
  // Null when `host` names no window on this display. `on_end` ends the loop.
  static std::unique_ptr<QtHostedWindow> Create(HostedEvents& events, const HostWindow& host,
                                                std::function<void()> on_end);
  ~QtHostedWindow() override;

  Size ClientSize() override;
  Size ScreenSize() override;
  int ScreenDpi() override;
  bool StartTimer(unsigned interval_ms) override;
  void StopTimer() override;
  Size MeasureLabel(std::string_view caption, const Font& font, int width) override;
  void ShowLabel(std::string_view caption, const Font& font, Rect bounds) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QtHostedWindow(HostedEvents& events, std::uint32_t host, bool root, std::function<void()> on_end);
  const QScreen* HostScreen() const;
  // Takes the part of the host window that is on the screen.
  void FollowHost();

  HostedEvents& events_;
  std::unique_ptr<EndSignals> signals_;  // first: the end signals work from the start
  std::unique_ptr<X11Host> host_;
  QWindow* foreign_ = nullptr;  // owned by Qt's window list until we delete it
  QTimer timer_;
  LabelDrawing label_;
  bool created_ = false;
};

}  // namespace jacassine::platform::qt
