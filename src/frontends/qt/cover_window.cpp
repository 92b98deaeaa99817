#include "frontends/qt/cover_window.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "app/window_names.hpp"
#include "frontends/qt/label_drawing.hpp"
#include "frontends/qt/saver_window.hpp"
#include "frontends/qt/text.hpp"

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
  if (has_label_) update(bounds_);
  has_label_ = true;
  caption_ = FromCp1252(caption);
  font_ = ToQFont(font);
  color_ = ToQColor(font.color);
  bounds_ = QRect(bounds.left, bounds.top, bounds.width, bounds.height);
  update(bounds_);
}

void QtCoverWindow::HideLabel() {
  if (has_label_) update(bounds_);
  has_label_ = false;
}

// Only the saver ends the saver: a window manager's close leaves the cover as it is.
void QtCoverWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

void QtCoverWindow::paintEvent(QPaintEvent* event) {
  // Painted at the device pixel ratio of this monitor's screen, so the text is sharp on each.
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::black);
  if (!has_label_) return;
  painter.setFont(font_);
  painter.setPen(color_);
  painter.drawText(bounds_, QtSaverWindow::kLabelFlags, caption_);
}

}  // namespace jacassine::platform::qt
