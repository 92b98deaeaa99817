// The single-instance handshake over a local socket: the running saver listens, a second start
// connects and asks for the recall. One saver per display: the socket is named after "ma
// jacassine", the user id and the display the program runs on (the X11 display or the Wayland
// socket), and a lock file beside it, held from the saver window's show step to its end, says
// which start has the display, whatever the timing of the starts. Both live in the user's runtime
// folder, or else in a folder of the user's own (mode 0700, owned by the user and no symbolic
// link), out of other users' reach.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace jacassine::platform::qt {

// The display the program runs on, as a file name's part: "x11-:1" (the screen number left out),
// "wayland-wayland-0", or Qt's platform name for the others.
QString DisplayKey();

// The folder the socket lives in: $XDG_RUNTIME_DIR when it is a folder, else
// <temporary folder>/jacassine-<uid>, made if need be, when it is the user's own, else the user's
// cache folder's jacassine/ (the same checks); empty when neither is.
QString RecallFolder();

// The socket's full path; empty without a folder of the user's own.
QString RecallSocketName();

// Connects to a running saver and sends it the recall request; true when one answered, or when
// another start holds the display (it is starting: it gets the request if it listens within
// kClaimWaitMs). False when no saver has the display.
bool SendRecall();

// The running saver's end. `on_recall` runs, from the event loop, for each connection that sends
// exactly the recall request and closes; other connections are dropped, and no more than the
// request is read from any of them.
class RecallServer : public QObject {
 public:
  // How long a start waits for a saver that has the display but does not listen yet.
  static constexpr int kClaimWaitMs = 3000;
  // Connections waiting for their request at a time; more are dropped at once.
  static constexpr int kMostPending = 16;

  explicit RecallServer(std::function<void()> on_recall);
  ~RecallServer() override;
  RecallServer(const RecallServer&) = delete;
  RecallServer& operator=(const RecallServer&) = delete;

  // Takes the display for this saver (the lock beside the socket). False when another start
  // holds it, or there is no folder of the user's own.
  bool Claim();
  // After a Claim that failed: whether another start holds the display (rather than no lock
  // could be made at all).
  bool HeldElsewhere() const { return held_elsewhere_; }
  // Listens on RecallSocketName(), after Claim; a socket file left by a saver that died is
  // replaced. False when the display is not this saver's or the socket cannot be made.
  bool Listen();
  bool Listening() const { return server_.isListening(); }
  QString ErrorString() const { return error_; }

 private:
  void Accept();

  std::function<void()> on_recall_;
  QString error_;
  int lock_fd_ = -1;
  int pending_ = 0;
  bool held_elsewhere_ = false;
  // Last, so that it and the connections it owns go while the rest is still there.
  QLocalServer server_;
};

}  // namespace jacassine::platform::qt
