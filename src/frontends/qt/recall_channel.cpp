#include "frontends/qt/recall_channel.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "app/window_names.hpp"

namespace jacassine::platform::qt {
namespace {

// The one request the running saver acts on, byte for byte as every version has sent it.
const QByteArray kRecallRequest = QByteArrayLiteral("jacassine WM_RECALL 0x1400\n");
constexpr int kConnectMs = 1000;
constexpr int kRequestMs = 2000;  // a connection that sends nothing is dropped after this

// The peer of a connected socket runs as this user (the socket's access rights already say so;
// this guards a socket in a shared temporary folder).
bool PeerIsSameUser(const QLocalSocket& socket) {
#ifdef SO_PEERCRED
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                 &length) != 0) {
    return false;
  }
  return credentials.uid == getuid();
#else
  (void)socket;
  return true;
#endif
}

// Sends the recall request to whoever listens on `name`; false when nobody (of this user) does.
bool Request(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kConnectMs) || !PeerIsSameUser(socket)) return false;
  socket.write(kRecallRequest);
  socket.waitForBytesWritten(kConnectMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
  return true;
}

QByteArray LockPath(const QString& socket_name) {
  return QFile::encodeName(socket_name + QStringLiteral(".lock"));
}

// Whether another start holds the display's lock (a lock of this process's own counts too).
bool LockHeld(const QString& socket_name) {
  const int fd = open(LockPath(socket_name).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

// A display's name as a part of a file name: the characters that mean something in a path or a
// shell are replaced, and a long one is shortened to a prefix and a hash of the whole.
QString FileNamePart(const QString& text) {
  QString part;
  for (const QChar c : text) {
    const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                       (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                       (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                       c == QLatin1Char(':') || c == QLatin1Char('-');
    part += plain ? c : QLatin1Char('_');
  }
  constexpr int kLongest = 48;
  if (part.size() <= kLongest) return part;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char byte : text.toUtf8()) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
  }
  return part.left(kLongest - 17) + QLatin1Char('-') + QString::number(hash, 16);
}

}  // namespace

QString DisplayKey() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) {
    // ":1" and ":1.0" are one display.
    QString display = qEnvironmentVariable("DISPLAY");
    const auto colon = display.lastIndexOf(QLatin1Char(':'));
    const auto dot = display.indexOf(QLatin1Char('.'), colon + 1);
    if (colon >= 0 && dot > colon) display.truncate(dot);
    return QStringLiteral("x11-") + FileNamePart(display);
  }
  if (platform.startsWith(QLatin1String("wayland"))) {
    // A relative name is a socket in the runtime folder; an absolute one there is the same socket.
    QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/');
    if (runtime.size() > 1 && socket.startsWith(runtime)) socket.remove(0, runtime.size());
    return QStringLiteral("wayland-") + FileNamePart(socket);
  }
  return FileNamePart(platform);
}

namespace {

// `folder`, made if need be with mode 0700, when it is a folder (not a symbolic link) of the user's
// alone; else empty.
QString OwnFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  mkdir(path.constData(), 0700);
  struct stat info {};
  if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0) {
    return QString();
  }
  return folder;
}

}  // namespace

QString RecallFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime;
  // In the temporary folder, which every user can write to, a folder of our own: another user
  // cannot rename or remove it once it is ours (the folder is sticky). When another user made it
  // first, the user's cache folder holds it instead.
  const QString temporary =
      OwnFolder(QDir::tempPath() + QStringLiteral("/jacassine-") + QString::number(getuid()));
  if (!temporary.isEmpty()) return temporary;
  QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  if (cache.isEmpty() || QDir::isRelativePath(cache)) cache = QDir::homePath() + "/.cache";
  QDir().mkpath(cache);
  return OwnFolder(cache + QStringLiteral("/jacassine"));
}

QString RecallSocketName() {
  const QString folder = RecallFolder();
  if (folder.isEmpty()) return QString();
  return QDir(folder).filePath(QString::fromLatin1(app::SaverClassName()) + QLatin1Char('-') +
                               QString::number(getuid()) + QLatin1Char('-') + DisplayKey());
}

bool SendRecall() {
  const QString name = RecallSocketName();
  if (name.isEmpty()) return false;
  if (Request(name)) return true;
  // Another start has the display and does not listen yet: it is showing its window. Either way
  // this start ends; the request goes to that saver if it listens in time.
  QElapsedTimer waited;
  waited.start();
  while (LockHeld(name)) {
    if (Request(name)) return true;
    if (waited.elapsed() >= RecallServer::kClaimWaitMs) return true;
    QThread::msleep(50);
  }
  return false;
}

RecallServer::RecallServer(std::function<void()> on_recall) : on_recall_(std::move(on_recall)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &RecallServer::Accept);
}

// The socket goes first: a start that then finds the lock free finds no socket either.
RecallServer::~RecallServer() {
  server_.close();
  if (lock_fd_ >= 0) close(lock_fd_);
}

bool RecallServer::Claim() {
  if (lock_fd_ >= 0) return true;
  const QString name = RecallSocketName();
  if (name.isEmpty()) {
    error_ = QStringLiteral("no folder of the user's own for the socket in ") + QDir::tempPath();
    return false;
  }
  const int fd = open(LockPath(name).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error_ = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + name;
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    held_elsewhere_ = errno == EWOULDBLOCK;
    close(fd);
    error_ = QStringLiteral("another saver has this display: ") + name;
    return false;
  }
  lock_fd_ = fd;
  return true;
}

bool RecallServer::Listen() {
  if (server_.isListening()) return true;
  if (!Claim()) return false;
  const QString name = RecallSocketName();
  // The display is this saver's: a socket file there was left by one that died.
  QLocalServer::removeServer(name);
  if (!server_.listen(name)) {
    error_ = server_.errorString();
    return false;
  }
  return true;
}

void RecallServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    if (pending_ >= kMostPending || !PeerIsSameUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++pending_;
    connect(socket, &QObject::destroyed, this, [this] { --pending_; });
    // Qt reads no more than this from the system: a client that sends more waits, then is dropped.
    socket->setReadBufferSize(kRecallRequest.size() + 1);
    auto received = std::make_shared<QByteArray>();
    // Keeps no more than one byte past the request, which is then known not to be it.
    const auto read = [socket, received] {
      if (!socket->isOpen()) return;
      received->append(
          socket->read(std::max<qsizetype>(0, kRecallRequest.size() + 1 - received->size())));
      if (received->size() > kRecallRequest.size()) {
        QMetaObject::invokeMethod(socket, &QLocalSocket::abort, Qt::QueuedConnection);
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, received, read] {
      read();
      socket->deleteLater();
      if (*received == kRecallRequest) on_recall_();
    });
    QTimer::singleShot(kRequestMs, socket, [socket, received] {
      received->clear();
      socket->abort();
    });
  }
}

}  // namespace jacassine::platform::qt
