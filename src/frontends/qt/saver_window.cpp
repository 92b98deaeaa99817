#include "frontends/qt/saver_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>

#include "app/window_names.hpp"
#include "frontends/qt/hidden_cursor.hpp"
#include "frontends/qt/loop_control.hpp"
#include "frontends/qt/platform_choice.hpp"
#include "frontends/qt/recall_channel.hpp"

#include "frontends/qt/x11_screen_hold.hpp"

namespace jacassine::platform::qt {

QtSaverWindow::QtSaverWindow(SaverEvents& events, LoopControl& loop, WindowRole role)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      events_(events),
      loop_(loop),
      recall_(std::make_unique<RecallServer>([this] { events_.RecallRequested(); })) {
  setWindowTitle(QString::fromLatin1(app::kWindowTitle));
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
  loop_.Register(this, role);
}

// Whatever path led here, the cursor is not left hidden.
QtSaverWindow::~QtSaverWindow() {
  if (cursor_count_ < 0) QApplication::restoreOverrideCursor();
}

Point QtSaverWindow::CursorPos() {
  const QPoint p = QCursor::pos();
  return Point{p.x(), p.y()};
}

// Qt's Wayland platform knows the pointer's position only once it has entered one of our windows.
bool QtSaverWindow::KnowsCursorPos() { return !OnWayland(); }

void QtSaverWindow::ShowCursor(bool show) {
  const bool was_hidden = cursor_count_ < 0;
  cursor_count_ += show ? 1 : -1;
  const bool hidden = cursor_count_ < 0;
  if (hidden && !was_hidden) QApplication::setOverrideCursor(HiddenCursor());
  if (!hidden && was_hidden) QApplication::restoreOverrideCursor();
}

void QtSaverWindow::Close() {
  if (!loop_.IsMain(this)) return;
  // The screen is the user's again at once, not when the program has finished ending.
  screen_hold_.reset();
  loop_.Quit();
}

void QtSaverWindow::Maximize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    // A Wayland client places no window: full screen goes to the output of the window's screen.
    if (OnWayland()) setScreen(screen);
    setGeometry(screen->geometry());
  }
  setWindowState(windowState() | Qt::WindowFullScreen);
}

Size QtSaverWindow::OuterSize() {
  const QRect frame = frameGeometry();
  return Size{frame.width(), frame.height()};
}

int QtSaverWindow::ScreenDpi() {
  const QScreen* window_screen = screen();
  if (window_screen == nullptr) window_screen = QGuiApplication::primaryScreen();
  return window_screen != nullptr
             ? static_cast<int>(std::lround(window_screen->logicalDotsPerInch()))
             : 96;
}

bool QtSaverWindow::StartTimer(unsigned interval_ms) {
  timer_.start(static_cast<int>(interval_ms));
  return timer_.isActive();
}

void QtSaverWindow::StopTimer() { timer_.stop(); }

Size QtSaverWindow::MeasureLabel(std::string_view caption, const Font& font, int width) {
  return MeasureLabelText(this, caption, font, width);
}

void QtSaverWindow::ShowLabel(std::string_view caption, const Font& font, Rect bounds) {
  label_.Set(caption, font, bounds);
  update();
}

bool QtSaverWindow::IsIconic() { return isMinimized(); }

// Back from minimised, into the state it had before (covering the screen), with the focus.
void QtSaverWindow::Restore() {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void QtSaverWindow::BringToFront() {
  raise();
  activateWindow();
}

bool QtSaverWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) events_.WindowActivated();
  return QWidget::event(event);
}

// The show step runs when the program shows the window, not when the system uncovers it.
void QtSaverWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  if (!screen_hold_ && windowHandle() != nullptr) {
    // A saver whose window another program destroyed ends, rather than live on unseen.
    screen_hold_ = X11ScreenHold::Start(
        *windowHandle(), [this] { QTimer::singleShot(0, this, [this] { Close(); }); });
  }
  events_.WindowShown();
  // One saver per display, and only one that shows: the display is taken, and the recall
  // answered, once the show step is done (a start whose show step never ends holds nothing), and
  // before the window reaches the screen. A start that finds it taken by another (one that
  // started at the same moment) never shows, and ends. Without a lock (no folder of the user's
  // own) the saver runs all the same, and says why no second start will find it.
  if (!recall_->Listening() && loop_.IsMain(this) && !recall_->Listen()) {
    std::fprintf(stderr, "jacassine: no recall socket: %s\n", qPrintable(recall_->ErrorString()));
    if (recall_->HeldElsewhere()) {
      setAttribute(Qt::WA_DontShowOnScreen);
      Close();
      return;
    }
  }
  // A Wayland compositor activates a window when it chooses, or never (a seat without a
  // keyboard): there the window shown is the window activated, so that the saver covers every
  // output in any case. A later activation repeats nothing.
  if (OnWayland()) QTimer::singleShot(0, this, [this] { events_.WindowActivated(); });
}

// Closed from outside (the window manager): closing the main window ends the loop.
void QtSaverWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  Close();
}

void QtSaverWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  label_.Paint(painter, rect());
}

}  // namespace jacassine::platform::qt
