// The single-instance handshake over a local socket: the running saver listens, a second start
// connects and asks for the recall. The socket is the user's own: named after "ma jacassine" and
// the user id, in the user's runtime folder when there is one, reachable by the user only.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace jacassine::platform::qt {

// The socket's full path in $XDG_RUNTIME_DIR, or else a name Qt places in the temporary folder.
QString RecallSocketName();

// Connects to a running saver and sends it the recall request; false when nobody answers.
bool SendRecall();

// The running saver's end. `on_recall` runs, from the event loop, for each connection that sends
// exactly the recall request and closes; other connections are dropped.
class RecallServer : public QObject {
 public:
  explicit RecallServer(std::function<void()> on_recall);

  // Listens on RecallSocketName(). A socket file left by a saver that died is taken over, but
  // only after a connection attempt found nobody behind it. False when another saver answers or
  // the socket cannot be made.
  bool Listen();
  QString ErrorString() const { return error_; }

 private:
  void Accept();

  QLocalServer server_;
  std::function<void()> on_recall_;
  QString error_;
};

}  // namespace jacassine::platform::qt
