#include "frontends/qt/recall_channel.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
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

bool SomeoneAnswers(const QString& name) {
  QLocalSocket probe;
  probe.connectToServer(name);
  const bool answers = probe.waitForConnected(kConnectMs);
  probe.abort();
  return answers;
}

}  // namespace

QString RecallSocketName() {
  const QString name =
      QString::fromLatin1(app::SaverClassName()) + QLatin1Char('-') + QString::number(getuid());
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath(name);
  return name;
}

bool SendRecall() {
  QLocalSocket socket;
  socket.connectToServer(RecallSocketName());
  if (!socket.waitForConnected(kConnectMs) || !PeerIsSameUser(socket)) return false;
  socket.write(kRecallRequest);
  socket.waitForBytesWritten(kConnectMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
  return true;
}

RecallServer::RecallServer(std::function<void()> on_recall) : on_recall_(std::move(on_recall)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &RecallServer::Accept);
}

// Qt makes a user-only socket aside and renames it into place, which would silently take the name
// from a live saver: so ask first, and remove a socket file only when nobody is behind it.
bool RecallServer::Listen() {
  const QString name = RecallSocketName();
  if (SomeoneAnswers(name)) {
    error_ = QStringLiteral("another saver answers on ") + name;
    return false;
  }
  if (!server_.listen(name) && server_.serverError() == QAbstractSocket::AddressInUseError) {
    QLocalServer::removeServer(name);
    server_.listen(name);
  }
  error_ = server_.errorString();
  return server_.isListening();
}

void RecallServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    if (!PeerIsSameUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    auto received = std::make_shared<QByteArray>();
    // Keeps no more than one byte past the request, which is then known not to be it.
    const auto read = [socket, received] {
      if (!socket->isOpen()) return;
      received->append(
          socket->read(std::max<qsizetype>(0, kRecallRequest.size() + 1 - received->size())));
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
