/*
 * Keeps the cookies of D-Bus clients that want the screen saver held off, and reports only when
 * the first cookie comes or the last one goes. Inhibit, UnInhibit and CallerLeft share one
 * pattern: note whether any cookie is held, change cookies_, then let Changed compare. A caller is
 * watched on the bus while it holds a cookie, so one that crashes loses its cookies as if it had
 * given them back. Own has to succeed before ActiveChanged is sent.
 */
#include "frontends/qt/idle/screensaver_service.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>

namespace jacassine::platform::qt::idle {
namespace {

const QString kName = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPaths[] = {QStringLiteral("/ScreenSaver"),
                          QStringLiteral("/org/freedesktop/ScreenSaver")};

}  // namespace

ScreenSaverService::ScreenSaverService(QDBusConnection bus, Events events)
    : bus_(std::move(bus)), events_(std::move(events)) {
  // What the bus library tells its own connection when the bus is gone.
  bus_.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
               QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
               SLOT(BusDisconnected()));
  callers_.setConnection(bus_);
  callers_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(&callers_, &QDBusServiceWatcher::serviceUnregistered, this,
          &ScreenSaverService::CallerLeft);
}

ScreenSaverService::~ScreenSaverService() {
  // Without the name there is nothing to give back: Own withdraws the paths itself when it is
  // refused.
  if (!owned_) return;
  bus_.unregisterService(kName);
  for (const QString& path : kPaths) bus_.unregisterObject(path);
}

bool ScreenSaverService::Own() {
  // The paths first, so that a client that sees the name finds the object.
  for (const QString& path : kPaths) {
    bus_.registerObject(path, this,
                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
  }
  // With no queueing, a name held elsewhere is refused at once, and ServiceRegistered is the one
  // answer that counts as success.
  const auto reply =
      bus_.interface()->registerService(kName, QDBusConnectionInterface::DontQueueService,
                                        QDBusConnectionInterface::DontAllowReplacement);
  owned_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
  if (!owned_) {
    for (const QString& path : kPaths) bus_.unregisterObject(path);
  }
  return owned_;
}

uint ScreenSaverService::Inhibit(const QString& application, const QString& reason) {
  Q_UNUSED(application);
  Q_UNUSED(reason);
  const bool was_inhibited = !cookies_.isEmpty();
  const QString caller = message().service();
  // Zero is no cookie to clients; the counter never gives it.
  if (next_cookie_ == 0) ++next_cookie_;
  // After 4294967295 the unsigned counter wraps to 0, and the next call hands out 1.
  const uint cookie = next_cookie_++;
  if (!cookies_.contains(caller)) callers_.addWatchedService(caller);
  cookies_.insert(caller, cookie);
  Changed(was_inhibited);
  return cookie;
}

void ScreenSaverService::UnInhibit(uint cookie) {
  const bool was_inhibited = !cookies_.isEmpty();
  // Only the caller's own cookies: another client cannot lift an inhibit it did not make.
  const QString caller = message().service();
  // A cookie this caller does not hold removes nothing, and Changed then stays silent.
  cookies_.remove(caller, cookie);
  if (!cookies_.contains(caller)) callers_.removeWatchedService(caller);
  Changed(was_inhibited);
}

bool ScreenSaverService::GetActive() const { return active_; }

uint ScreenSaverService::GetActiveTime() const {
  if (!active_) return 0;
  // Whole seconds, rounded down: 2999 ms answers 2.
  return static_cast<uint>((QDateTime::currentMSecsSinceEpoch() - active_since_) / 1000);
}

void ScreenSaverService::SetActive(bool active) {
  // A repeated state must not restart active_since_ or send the signal twice.
  if (active == active_) return;
  active_ = active;
  active_since_ = QDateTime::currentMSecsSinceEpoch();
  if (owned_) emit ActiveChanged(active);
}

void ScreenSaverService::SimulateUserActivity() {
  if (events_.activity) events_.activity();
}

void ScreenSaverService::BusDisconnected() {
  if (events_.lost) events_.lost();
}

void ScreenSaverService::CallerLeft(const QString& caller) {
  const bool was_inhibited = !cookies_.isEmpty();
  cookies_.remove(caller);
  callers_.removeWatchedService(caller);
  Changed(was_inhibited);
}

void ScreenSaverService::Changed(bool was_inhibited) {
  const bool inhibited = !cookies_.isEmpty();
  // With two cookies held, the first UnInhibit reports nothing and the second reports false.
  if (inhibited != was_inhibited && events_.inhibited) events_.inhibited(inhibited);
}

}  // namespace jacassine::platform::qt::idle
