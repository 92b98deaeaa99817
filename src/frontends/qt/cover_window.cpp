#include "frontends/qt/cover_window.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "app/window_names.hpp"

namespace jacassine::platform::qt {

QtCoverWindow::QtCoverWindow(const Monitor& monitor)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QString::fromLatin1(app::kWindowTitle));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The saver window keeps the focus; input here still reaches the filter, moves included.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  const QRect bounds(monitor.bounds.left, monitor.bounds.top, monitor.bounds.width,
                     monitor.bounds.height);
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->geometry() == bounds) setScreen(screen);
  }
  setGeometry(bounds);
  setWindowState(Qt::WindowFullScreen);
  show();
}

Size QtCoverWindow::MeasureLabel(std::string_view caption, const Font& font, int width) {
  return MeasureLabelText(this, caption, font, width);
}

void QtCoverWindow::ShowLabel(std::string_view caption, const Font& font, Rect bounds) {
  // Only the old and the new place are painted again.
  if (has_label_) update(label_.bounds);
  has_label_ = true;
  label_.Set(caption, font, bounds);
  update(label_.bounds);
}

void QtCoverWindow::HideLabel() {
  if (has_label_) update(label_.bounds);
  has_label_ = false;
}

// Only the saver ends the saver: a window manager's close leaves the cover as it is.
void QtCoverWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

void QtCoverWindow::paintEvent(QPaintEvent* event) {
  // Painted at the device pixel ratio of this monitor's screen, so the text is sharp on each.
  QPainter painter(this);
  if (has_label_) {
    label_.Paint(painter, event->rect());
  } else {
    painter.fillRect(event->rect(), Qt::black);
  }
}

}  // namespace jacassine::platform::qt
