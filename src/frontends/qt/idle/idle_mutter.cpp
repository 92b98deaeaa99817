// Mutter's idle watches are its clients' own: they go when the client leaves the bus. An idle
// watch fires each time the idle time reaches it; a user-active watch fires once, at the next
// input. The session manager and the lock screen are optional: their absence is no error.
#include "frontends/qt/idle/idle_mutter.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QTimer>

namespace jacassine::platform::qt::idle {
namespace {

const QString kMutter = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kMonitorPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kSession = QStringLiteral("org.gnome.SessionManager");
const QString kSessionPath = QStringLiteral("/org/gnome/SessionManager");
const QString kShell = QStringLiteral("org.gnome.ScreenSaver");
const QString kShellPath = QStringLiteral("/org/gnome/ScreenSaver");
// GsmInhibitorFlag: "inhibit the session being marked as idle".
constexpr uint kInhibitIdle = 8;

// Turns Mutter's watches into IdleEvents. Watch places one idle watch; when it fires, a
// user-active watch is added, and when that one fires the object waits again on the same idle
// watch. Inhibition and locking are tracked separately, from signals and asynchronous questions.
class MutterIdle final : public QObject, public IdleSource {
  Q_OBJECT

 public:
  MutterIdle(QDBusConnection bus, const IdleEvents& events)
      : bus_(std::move(bus)), events_(events) {
    bus_.connect(kMutter, kMonitorPath, kMutter, QStringLiteral("WatchFired"), this,
                 SLOT(WatchFired(uint)));
    // The bus's own end: libdbus reports it as this local signal.
    bus_.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                 QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                 SLOT(Lose()));
    services_ = new QDBusServiceWatcher(this);
    services_->setConnection(bus_);
    services_->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    services_->addWatchedService(kMutter);
    services_->addWatchedService(kSession);
    services_->addWatchedService(kShell);
    connect(services_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString& service, const QString&, const QString& owner) {
              if (service == kMutter && owner.isEmpty()) Lose();
              // Asked whether the service came or went: with no owner the call fails, which Ask
              // turns into false.
              if (service == kSession) AskInhibited();
              if (service == kShell) AskLocked();
            });
    bus_.connect(kSession, kSessionPath, kSession, QStringLiteral("InhibitorAdded"), this,
                 SLOT(AskInhibited()));
    bus_.connect(kSession, kSessionPath, kSession, QStringLiteral("InhibitorRemoved"), this,
                 SLOT(AskInhibited()));
    bus_.connect(kShell, kShellPath, kShell, QStringLiteral("ActiveChanged"), this,
                 SLOT(SetLocked(bool)));
    // Asked after subscribing, so a change that follows the answer still arrives as a signal.
    AskInhibited();
    AskLocked();
  }

  // The session bus connection is shared and outlives this object, so the watches would not go by
  // themselves.
  ~MutterIdle() override { RemoveWatches(); }

  void Watch(std::chrono::milliseconds timeout) override {
    // Keeps at most one idle watch. This also clears idle_, so a call made while idle reports no
    // active event.
    RemoveWatches();
    // Blocks for the id. Mutter expects an unsigned 64-bit count of milliseconds, hence the
    // explicit type: five minutes is sent as 300000.
    const QDBusReply<uint> reply =
        Call(QStringLiteral("AddIdleWatch"), {QVariant::fromValue<qulonglong>(timeout.count())});
    if (!reply.isValid()) return LoseLater();
    idle_watch_ = reply.value();
  }

 private slots:
  void WatchFired(uint id) {
    // An id of 0 means no watch, and a repeated firing while already idle is ignored.
    if (id != 0 && id == idle_watch_ && !idle_) {
      idle_ = true;
      // Added before idleness is reported; if this fails, the loss is reported instead of the idle
      // event.
      const QDBusReply<uint> reply = Call(QStringLiteral("AddUserActiveWatch"), {});
      if (!reply.isValid()) return LoseLater();
      active_watch_ = reply.value();
      if (events_.idle) events_.idle();
    } else if (id != 0 && id == active_watch_) {
      // Already spent, so the id is forgotten without RemoveWatch. State is settled before the
      // event, so its handler may call Watch.
      active_watch_ = 0;
      idle_ = false;
      if (events_.active) events_.active();
    }
  }

  void Lose() {
    // The bus's end, Mutter's departure and a failed call can all lead here; the loss is reported
    // once.
    if (lost_) return;
    lost_ = true;
    if (events_.lost) events_.lost();
  }

  // Asked again at each inhibitor's coming and going; a session manager gone inhibits nothing.
  void AskInhibited() {
    // The signal alone does not tell the state: when one of two idle inhibitors goes, the answer
    // is still true.
    Ask(kSession, kSessionPath, QStringLiteral("IsInhibited"), {kInhibitIdle},
        [this](bool on) { Report(inhibited_, on, events_.inhibited); });
  }

  void AskLocked() {
    Ask(kShell, kShellPath, QStringLiteral("GetActive"), {}, [this](bool on) { SetLocked(on); });
  }

  // Takes both the signal's value and the answer to AskLocked; Report drops repeats.
  void SetLocked(bool on) { Report(locked_, on, events_.locked); }

 private:
  QDBusMessage Call(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kMutter, kMonitorPath, kMutter, method);
    message.setArguments(arguments);
    return bus_.call(message);
  }

  void RemoveWatches() {
    for (uint* id : {&idle_watch_, &active_watch_}) {
      // After a loss there is nobody to ask, so the ids are just cleared.
      if (*id != 0 && !lost_) Call(QStringLiteral("RemoveWatch"), {*id});
      *id = 0;
    }
    idle_ = false;
  }

  void LoseLater() {
    // Deferred to the event loop so that the caller, such as Watch, returns before the lost event
    // runs. With this as context, the call is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this] { Lose(); });
  }

  // A boolean answer of an optional service; no answer counts as false.
  void Ask(const QString& service, const QString& path, const QString& method,
           const QVariantList& arguments, std::function<void(bool)> then) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, service, method);
    message.setArguments(arguments);
    // Asynchronous, so a slow service does not hold up the constructor. As a child of this object
    // the watcher dies with it, and the answer cannot reach a destroyed object.
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [then = std::move(then)](QDBusPendingCallWatcher* call) {
              const QDBusPendingReply<bool> reply = *call;
              then(reply.isValid() && reply.value());
              call->deleteLater();
            });
  }

  static void Report(bool& state, bool on, const std::function<void(bool)>& event) {
    // Both states start false, so a first answer of false is not reported.
    if (state == on) return;
    state = on;
    if (event) event(on);
  }

  QDBusConnection bus_;
  IdleEvents events_;
  QDBusServiceWatcher* services_ = nullptr;
  uint idle_watch_ = 0;
  uint active_watch_ = 0;
  bool idle_ = false;
  bool inhibited_ = false;
  bool locked_ = false;
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenMutter(const IdleEvents& events) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The connection is tested first because interface() is null without one. A failed query yields
  // false, and so no source.
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kMutter).value()) return nullptr;
  return std::make_unique<MutterIdle>(bus, events);
}

}  // namespace jacassine::platform::qt::idle

#include "idle_mutter.moc"
