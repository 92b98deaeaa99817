#include "frontends/qt/hosted_window.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "frontends/qt/end_signals.hpp"
#include "frontends/qt/x11_host.hpp"

namespace jacassine::platform::qt {

std::unique_ptr<QtHostedWindow> QtHostedWindow::Create(HostedEvents& events, const HostWindow& host,
                                                       std::function<void()> on_end) {
  const std::optional<std::uint32_t> window = X11Host::Find(host.root, host.id);
  if (!window) return nullptr;
  return std::unique_ptr<QtHostedWindow>(
      new QtHostedWindow(events, *window, host.root, std::move(on_end)));
}

QtHostedWindow::QtHostedWindow(HostedEvents& events, std::uint32_t host, bool root,
                               std::function<void()> on_end)
    : events_(events),
      signals_(
          std::make_unique<EndSignals>(root ? std::nullopt : std::optional<std::uint32_t>(host))),
      foreign_(QWindow::fromWinId(host)) {
  host_ = std::make_unique<X11Host>(
      host, [this](QSize) { FollowHost(); }, on_end);
  // Input goes through to the host, which decides when we end.
  setFlags(Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
  setParent(foreign_);
  FollowHost();
  connect(&timer_, &QTimer::timeout, this, [this] { events_.TimerTicked(); });
  created_ = true;
}

QtHostedWindow::~QtHostedWindow() {
  // Our X window goes first, so it is never a top-level one; then the foreign parent, which no
  // longer owns us.
  destroy();
  setParent(nullptr);
  delete foreign_;
}

Size QtHostedWindow::ClientSize() { return Size{width(), height()}; }

// Only the part of the host that lies on the screen: the window's pixels are held in memory, and a
// host far larger than the screen (32767 pixels square) would take gigabytes for what nobody sees.
void QtHostedWindow::FollowHost() {
  const QRect on_root(host_->Origin(), host_->Size());
  QRect visible = on_root.intersected(QRect(QPoint(0, 0), host_->RootSize()));
  if (visible.isEmpty()) visible = QRect(on_root.topLeft(), QSize(1, 1));
  setGeometry(visible.translated(-on_root.topLeft()));
}

const QScreen* QtHostedWindow::HostScreen() const {
  const QRect on_root(host_->Origin(), host_->Size());
  const QScreen* found = QGuiApplication::screenAt(on_root.center());
  return found != nullptr ? found : QGuiApplication::primaryScreen();
}

Size QtHostedWindow::ScreenSize() {
  const QScreen* screen = HostScreen();
  if (screen == nullptr) return ClientSize();
  return Size{screen->geometry().width(), screen->geometry().height()};
}

int QtHostedWindow::ScreenDpi() {
  const QScreen* screen = HostScreen();
  return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

bool QtHostedWindow::StartTimer(unsigned interval_ms) {
  timer_.start(static_cast<int>(interval_ms));
  return timer_.isActive();
}

void QtHostedWindow::StopTimer() { timer_.stop(); }

Size QtHostedWindow::MeasureLabel(std::string_view caption, const Font& font, int width) {
  return MeasureLabelText(this, caption, font, width);
}

void QtHostedWindow::ShowLabel(std::string_view caption, const Font& font, Rect bounds) {
  label_.Set(caption, font, bounds);
  update();
}

void QtHostedWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  label_.Paint(painter, QRect(QPoint(0, 0), size()));
}

void QtHostedWindow::resizeEvent(QResizeEvent* event) {
  QRasterWindow::resizeEvent(event);
  // Not while the constructor sets the first size: the core is not listening yet.
  if (created_) events_.HostResized();
}

}  // namespace jacassine::platform::qt
