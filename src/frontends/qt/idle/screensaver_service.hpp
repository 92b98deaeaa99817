// org.freedesktop.ScreenSaver on the session bus, which browsers and video players call to keep
// the screen saver away: the watcher owns the name where no other program does, on both paths
// clients use (/ScreenSaver and /org/freedesktop/ScreenSaver), and honours each Inhibit until its
// caller calls UnInhibit or leaves the bus.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QMultiHash>
#include <QObject>
#include <QString>
#include <functional>

namespace jacassine::platform::qt::idle {

class ScreenSaverService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  struct Events {
    // The first inhibit came (true), or the last one went (false).
    std::function<void(bool)> inhibited;
    // A client said the user is active.
    std::function<void()> activity;
    // The bus went away.
    std::function<void()> lost;
  };
  ScreenSaverService(QDBusConnection bus, Events events);
  ~ScreenSaverService() override;

  // Registers the paths and takes the name. False when another program owns it (its clients are
  // then its own), or the bus refused.
  bool Own();
  // Whether the saver runs, as GetActive answers and ActiveChanged tells.
  void SetActive(bool active);

 public Q_SLOTS:
  uint Inhibit(const QString& application, const QString& reason);
  void UnInhibit(uint cookie);
  bool GetActive() const;
  uint GetActiveTime() const;
  // As input: the idle time counts from now (players send it as a heartbeat).
  void SimulateUserActivity();

 Q_SIGNALS:
  void ActiveChanged(bool active);

 private Q_SLOTS:
  void BusDisconnected();

 private:
  void CallerLeft(const QString& caller);
  void Changed(bool was_inhibited);

  QDBusConnection bus_;
  Events events_;
  QDBusServiceWatcher callers_;
  // Each caller's unique name, and its cookies.
  QMultiHash<QString, uint> cookies_;
  uint next_cookie_ = 1;
  bool owned_ = false;
  bool active_ = false;
  qint64 active_since_ = 0;
};

}  // namespace jacassine::platform::qt::idle
