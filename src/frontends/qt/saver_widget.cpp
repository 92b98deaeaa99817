#include "frontends/qt/saver_widget.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <cmath>
#include <cstdio>

#include "frontends/qt/loop_control.hpp"
#include "frontends/qt/recall_channel.hpp"
#include "frontends/qt/text.hpp"
#include "frontends/qt/x11_screen_hold.hpp"

namespace jacassine::platform::qt {

SaverWidget::SaverWidget(SaverEvents& events, LoopControl& loop)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      events_(events),
      loop_(loop),
      recall_(std::make_unique<RecallServer>([this] { events_.RecallRequested(); })) {
  setWindowTitle(QStringLiteral("Jacassine"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // moves without a button reach the window too
  setFocusPolicy(Qt::StrongFocus);
  const Rect design = SaverDesignBoundsAt(ScreenDpi());
  setGeometry(design.left, design.top, design.width, design.height);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  connect(&timer_, &QTimer::timeout, this, [this] { events_.TimerTicked(); });
  loop_.Register(this);
  if (!recall_->Listen()) {
    std::fprintf(stderr, "jacassine: no recall socket: %s\n", qPrintable(recall_->ErrorString()));
  }
}

// Whatever path led here, the cursor is not left hidden.
SaverWidget::~SaverWidget() {
  if (cursor_count_ < 0) QApplication::restoreOverrideCursor();
}

Point SaverWidget::CursorPos() {
  const QPoint p = QCursor::pos();
  return Point{p.x(), p.y()};
}

void SaverWidget::ShowCursor(bool show) {
  const bool was_hidden = cursor_count_ < 0;
  cursor_count_ += show ? 1 : -1;
  const bool hidden = cursor_count_ < 0;
  if (hidden && !was_hidden) QApplication::setOverrideCursor(Qt::BlankCursor);
  if (!hidden && was_hidden) QApplication::restoreOverrideCursor();
}

void SaverWidget::Close() {
  if (!loop_.IsMain(this)) return;
  // The screen is the user's again at once, not when the program has finished ending.
  screen_hold_.reset();
  loop_.Quit();
}

void SaverWidget::Maximize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) setGeometry(screen->geometry());
  setWindowState(windowState() | Qt::WindowFullScreen);
}

Size SaverWidget::OuterSize() {
  const QRect frame = frameGeometry();
  return Size{frame.width(), frame.height()};
}

int SaverWidget::ScreenDpi() {
  const QScreen* window_screen = screen();
  if (window_screen == nullptr) window_screen = QGuiApplication::primaryScreen();
  return window_screen != nullptr ? static_cast<int>(std::lround(window_screen->logicalDotsPerInch())) : 96;
}

bool SaverWidget::StartTimer(unsigned interval_ms) {
  timer_.start(static_cast<int>(interval_ms));
  return timer_.isActive();
}

void SaverWidget::StopTimer() { timer_.stop(); }

Size SaverWidget::MeasureLabel(std::string_view caption, const Font& font, int width) {
  return MeasureLabelText(this, caption, font, width);
}

void SaverWidget::ShowLabel(std::string_view caption, const Font& font, Rect bounds) {
  label_.Set(caption, font, bounds);
  update();
}

bool SaverWidget::IsIconic() { return isMinimized(); }

// Back from minimised, into the state it had before (covering the screen), with the focus.
void SaverWidget::Restore() {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void SaverWidget::BringToFront() {
  raise();
  activateWindow();
}

bool SaverWidget::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) events_.WindowActivated();
  return QWidget::event(event);
}

// The show step runs when the program shows the window, not when the system uncovers it.
void SaverWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  if (!screen_hold_ && windowHandle() != nullptr) screen_hold_ = X11ScreenHold::Start(*windowHandle());
  events_.WindowShown();
}

// Closed from outside (the window manager): closing the main window ends the loop.
void SaverWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  Close();
}

void SaverWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  label_.Paint(painter, rect());
}

}  // namespace jacassine::platform::qt
