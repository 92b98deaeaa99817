/*
 * Runs the saver when the session goes idle, as a child process of the same executable.
 * RunIdleWatcher settles the time to wait, the display, the bus and the lock, in that order, then
 * opens the first idle source that answers. The source's events go through Watcher into an
 * IdleWatch, which calls back into Watcher to watch, to start the saver or to set a timer. The bus
 * service and the followed settings file feed the same IdleWatch, and the Qt event loop carries it
 * all until something calls exit. The order of the local objects matters, as they are destroyed in
 * reverse.
 */
#include "frontends/qt/idle/idle_watcher.hpp"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/file_locations.hpp"
#include "frontends/qt/idle/idle_source.hpp"
#include "frontends/qt/idle/quit_signals.hpp"
#include "frontends/qt/idle/screensaver_service.hpp"
#include "frontends/qt/idle/watcher_lock.hpp"
#include "frontends/qt/text.hpp"
#include "idle/idle_setting.hpp"
#include "idle/idle_watch.hpp"
#include "settings/ini_file.hpp"

namespace jacassine::platform::qt::idle {
namespace {

using jacassine::idle::Blocker;

// One line on the standard error stream, UTF-8.
void Say(const std::string& line) { std::fprintf(stderr, "jacassine: %s\n", line.c_str()); }
std::string Utf8(const std::string& cp1252) { return FromCp1252(cp1252).toStdString(); }

// An unset variable and an empty one read the same.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A value in a bus address: bytes other than these are written %XX.
std::string AddressValue(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string value;
  // Unsigned, so that a byte above 127 gives an index from 0 to 15 in kHex: a space (0x20) becomes
  // %20, the byte 0xe9 becomes %e9.
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
    if (plain) {
      value += static_cast<char>(c);
    } else {
      value += '%';
      value += kHex[c >> 4];
      value += kHex[c & 15];
    }
  }
  return value;
}

// The session bus where one is there. Without DBUS_SESSION_BUS_ADDRESS the bus library would
// start a bus of its own (autolaunch) that outlives the watcher, so only the user's bus socket in
// the runtime folder is tried then.
bool SessionBusIsThere() {
  if (!Variable("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime.empty() || stat((runtime + "/bus").c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
    return false;
  // Set before the first call to sessionBus(), which reads it. With /run/user/1000 as the runtime
  // folder it is unix:path=/run/user/1000/bus. The final 1 replaces a variable that is set but
  // empty.
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + AddressValue(runtime + "/bus")).c_str(), 1);
  return true;
}

std::string OffMessage(const std::string& file) {
  return "la mise en veille est d\u00e9sactiv\u00e9e ([Veille] actif=0 dans " + file + ")";
}

// The side of the watch that acts: events come in through Events(), and the overrides carry out
// what watch_ asks. source_ is null until Run, so watch_ must ask for nothing before its Start.
class Watcher : public jacassine::idle::IdleWatchHost {
 public:
  Watcher(std::chrono::milliseconds timeout, QString saver) : watch_(*this, timeout) {
    saver_.setProgram(std::move(saver));
    saver_.setArguments({QStringLiteral("/S")});
    saver_.setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(&saver_, &QProcess::finished, [this] { SaverEnded(); });
    QObject::connect(&saver_, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
      // A saver that crashes also emits finished, so its end is told there; one that failed to
      // start emits no finished and is told here.
      if (error != QProcess::FailedToStart) return;
      Say("le programme ne d\u00e9marre pas : " + saver_.program().toStdString());
      SaverEnded();
    });
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { watch_.TimerFired(); });
  }

  ~Watcher() override {
    // The watcher leaves no saver behind it; the saver's end then reaches nothing that is going.
    saver_.disconnect();
    if (saver_.state() == QProcess::NotRunning) return;
    saver_.terminate();
    // At worst this holds the exit for seven seconds: five for the saver to end by itself, two
    // after the kill.
    if (!saver_.waitForFinished(5000)) {
      saver_.kill();
      saver_.waitForFinished(2000);
    }
  }

  // The callbacks hold this, so the Watcher must stay in place and outlive the source. source_ is
  // declared after watch_ and so is destroyed before it.
  IdleEvents Events() {
    IdleEvents events;
    events.idle = [this] { watch_.Idle(); };
    events.active = [this] { watch_.Active(); };
    // The desktop's inhibitors and the bus service's have separate Blocker values, so that the end
    // of one is not told as the end of the other.
    events.inhibited = [this](bool on) { watch_.SetBlocked(Blocker::kDesktopInhibitor, on); };
    events.locked = [this](bool on) { watch_.SetBlocked(Blocker::kLocked, on); };
    events.lost = [] { QCoreApplication::exit(0); };
    return events;
  }

  void Run(std::unique_ptr<IdleSource> source, ScreenSaverService* service) {
    source_ = std::move(source);
    service_ = service;
    watch_.Start();
  }
  jacassine::idle::IdleWatch& Watch() { return watch_; }

  void WatchIdle(std::chrono::milliseconds timeout) override { source_->Watch(timeout); }
  void StartSaver() override {
    saver_.start();
    if (service_ != nullptr) service_->SetActive(true);
  }
  void StartTimer(std::chrono::milliseconds delay) override {
    // A new Watch may make the source forget that it was idle, as the Wayland one does, and it
    // would then never report the end of that idle time. So watch_ is told Active here, and the
    // delay ends in the source's idle event instead of TimerFired.
    if (source_->CountsFromWatch()) {
      // Another idle time from now, as the compositor counts it: inhibitors included.
      watch_.Active();
      source_->Watch(delay);
      return;
    }
    timer_.start(delay);
  }
  void StopTimer() override { timer_.stop(); }

 private:
  void SaverEnded() {
    // Before watch_ hears of it: if that starts a saver again, this false must not come after its
    // true.
    if (service_ != nullptr) service_->SetActive(false);
    watch_.SaverEnded();
  }

  jacassine::idle::IdleWatch watch_;
  std::unique_ptr<IdleSource> source_;
  // Not owned, and destroyed before the Watcher: the destructor disconnects saver_ first so that
  // SaverEnded cannot reach it.
  ScreenSaverService* service_ = nullptr;
  QProcess saver_;
  QTimer timer_;
};

// Follows the setting in `file` while the watcher runs: the writer replaces the file, so its
// folder is watched too.
class SettingFollower {
 public:
  SettingFollower(std::string file, jacassine::idle::IdleWatch& watch)
      : file_(std::move(file)), watch_(watch) {
    const QString path = QFile::decodeName(file_.c_str());
    files_.addPath(QFileInfo(path).absolutePath());
    files_.addPath(path);
    // A replace is a few changes in a row: read once they are done.
    settle_.setSingleShot(true);
    settle_.setInterval(50);
    QObject::connect(&settle_, &QTimer::timeout, [this] { Read(); });
    // A change during the wait starts it over: changes at 0, 20 and 40 ms give one read at 90 ms.
    auto changed = [this] { settle_.start(); };
    QObject::connect(&files_, &QFileSystemWatcher::directoryChanged, changed);
    QObject::connect(&files_, &QFileSystemWatcher::fileChanged, changed);
  }

 private:
  void Read() {
    const QString path = QFile::decodeName(file_.c_str());
    // The file watcher drops a path whose file was removed or replaced, so it is added again. If
    // the file is missing just now, the folder's watch brings another read when it returns.
    if (!files_.files().contains(path) && QFileInfo::exists(path)) files_.addPath(path);
    settings::IniFile store(file_);
    const jacassine::idle::IdleSetting setting = jacassine::idle::ReadIdleSetting(store);
    if (!setting.error.empty()) {
      Say("valeur incorrecte dans " + file_ + " : " + Utf8(setting.error) +
          " ; le temps d'avant reste");
    } else if (!setting.on) {
      Say(OffMessage(file_));
      QCoreApplication::exit(0);
    } else {
      // Reached for a change to any file in the folder, so often with the same timeout as before.
      watch_.SetTimeout(setting.timeout);
    }
  }

  std::string file_;
  jacassine::idle::IdleWatch& watch_;
  QFileSystemWatcher files_;
  QTimer settle_;
};

}  // namespace

int RunIdleWatcher(int argc, char** argv, const std::vector<std::string>& arguments) {
  const jacassine::idle::IdleCommand command = jacassine::idle::ParseIdleCommand(arguments);
  if (!command.error.empty()) {
    Say(Utf8(command.error));
    return 2;
  }
  QCoreApplication application(argc, argv);
  const QString executable = QCoreApplication::applicationFilePath();
  std::optional<std::string> settings_file;
  std::chrono::milliseconds timeout{0};
  // A time on the command line wins: settings_file stays unset, so the file is neither read nor
  // followed.
  if (command.timeout) {
    timeout = *command.timeout;
  } else {
    settings_file = app::SettingsFile(QFile::encodeName(executable).toStdString());
    settings::IniFile store(*settings_file);
    const jacassine::idle::IdleSetting setting = jacassine::idle::ReadIdleSetting(store);
    if (!setting.error.empty()) {
      Say("valeur incorrecte dans " + *settings_file + " : " + Utf8(setting.error));
      return 1;
    }
    if (!setting.on) {
      Say(OffMessage(*settings_file));
      return 0;
    }
    timeout = setting.timeout;
  }

  const std::string wayland = Variable("WAYLAND_DISPLAY");
  // Wayland first, as XWayland sets DISPLAY too: wayland-0 with :0 gives wayland-0. The lock is
  // taken under this name.
  const std::string display = wayland.empty() ? Variable("DISPLAY") : wayland;
  if (display.empty()) {
    Say("pas d'\u00e9cran (ni WAYLAND_DISPLAY ni DISPLAY ne sont d\u00e9finis) : rien ne dit "
        "quand la session est inactive");
    return 1;
  }
  if (!SessionBusIsThere() || !QDBusConnection::sessionBus().isConnected()) {
    Say("pas de bus de session (DBUS_SESSION_BUS_ADDRESS) : les demandes des navigateurs et des "
        "lecteurs vid\u00e9o (org.freedesktop.ScreenSaver) ne seraient pas entendues");
    return 1;
  }

  // Taken before a source is opened, as opening one can already change the X server's screen
  // saver. Declared before watcher, so it is destroyed after the saver has been stopped.
  WatcherLock lock;
  switch (lock.Take(display)) {
    case WatcherLock::Result::kHeld:
      Say("un veilleur tourne d\u00e9j\u00e0 pour l'\u00e9cran " + display + " (" + lock.Path() +
          ")");
      return 0;
    case WatcherLock::Result::kFailed:
      Say("pas de verrou pour le veilleur : " + lock.Error());
      return 1;
    case WatcherLock::Result::kTaken:
      break;
  }

  Watcher watcher(timeout, executable);
  std::unique_ptr<IdleSource> source;
  std::string looked_for;
  for (const IdleSourceKind& kind : IdleSourceKinds()) {
    source = kind.open(watcher.Events());
    if (source) break;
    looked_for += (looked_for.empty() ? "" : ", ") + kind.name;
  }
  if (!source) {
    Say("ce bureau ne dit pas quand la session est inactive ; cherch\u00e9 : " + looked_for);
    return 1;
  }
  // Stays valid after the move below, which hands over the pointer and leaves the object where it
  // is. The service that uses it is destroyed before the watcher that then owns it.
  IdleSource& asked = *source;
  ScreenSaverService service(
      QDBusConnection::sessionBus(),
      {[&watcher](bool on) { watcher.Watch().SetBlocked(Blocker::kBusInhibitor, on); },
       [&asked] { asked.SimulateActivity(); }, [] { QCoreApplication::exit(0); }});
  service.Own();
  QuitSignals quit_signals([] { QCoreApplication::exit(0); });
  // Followed from before the first watch, so that no change made once it shows is missed.
  std::optional<SettingFollower> follower;
  if (settings_file) follower.emplace(*settings_file, watcher.Watch());
  watcher.Run(std::move(source), &service);
  return QCoreApplication::exec();
}

}  // namespace jacassine::platform::qt::idle
