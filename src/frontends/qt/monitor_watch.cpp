/*
 * Lists the screens with the primary first, and turns Qt's screen signals into MonitorsChanged
 * calls. Watch connects the application's signals and those of each screen; they all end in
 * Changed, which gathers them into one report made later from the event loop.
 */
#include "frontends/qt/monitor_watch.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace jacassine::platform::qt {

std::vector<Monitor> ListMonitors() {
  std::vector<Monitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  auto add = [&monitors](const QScreen* screen) {
    const QRect g = screen->geometry();
    // Qt's logical DPI can be fractional: 95.6 becomes 96.
    monitors.push_back(Monitor{{g.x(), g.y(), g.width(), g.height()},
                               static_cast<int>(std::lround(screen->logicalDotsPerInch()))});
  };
  if (primary != nullptr) add(primary);
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) add(screen);
  }
  return monitors;
}

void MonitorWatch::Watch(MonitorEvents* events) {
  // Dropped first, so that a second Watch does not leave each change connected twice.
  for (const auto& connection : connections_) disconnect(connection);
  connections_.clear();
  events_ = events;
  if (events == nullptr) return;
  connections_.push_back(
      connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        // The loop at the end of Watch sees only the screens present then, so a later one is
        // connected here.
        Connect(screen);
        Changed();
      }));
  connections_.push_back(
      connect(qApp, &QGuiApplication::screenRemoved, this, [this] { Changed(); }));
  connections_.push_back(
      connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] { Changed(); }));
  for (QScreen* screen : QGuiApplication::screens()) Connect(screen);
}

void MonitorWatch::Connect(QScreen* screen) {
  connections_.push_back(connect(screen, &QScreen::geometryChanged, this, [this] { Changed(); }));
  connections_.push_back(
      connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { Changed(); }));
}

void MonitorWatch::Changed() {
  // Reported once the toolkit has finished its own updates (a screen removed has moved its
  // windows by then), and once for a burst of changes.
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the call, so that a change during MonitorsChanged queues a new report.
    pending_ = false;
    // Watch(nullptr) may have come while the report was waiting.
    if (events_ != nullptr) events_->MonitorsChanged();
  });
}

}  // namespace jacassine::platform::qt
