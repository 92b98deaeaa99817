// The saver's hold on an X11 screen while it runs: its windows stay above every other top-level
// window, and it holds the keyboard and the pointer, so keys, moves and clicks reach it whatever
// has the focus. Saver mode only (the saver window starts it in its show step): the dialog and the
// hosted mode leave the screen to its owner. These rules are X11's alone, so they live here, not
// in the core: on Windows the saver's windows are topmost and its input comes as it does to any
// foreground window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "saver/answer_delay.hpp"

class QWindow;
struct xcb_connection_t;

namespace jacassine::platform::qt {

class X11ScreenHold final : public QObject, public QAbstractNativeEventFilter {
 public:
  // Another client's grab (a menu held open) is retried this often until both grabs are held:
  // soon enough that the saver takes the input within a fraction of a second after the release.
  static constexpr int kGrabRetryMs = 150;

  // Starts holding the screen for `saver`, the grab window; null when the display is not X11.
  // Every other visible top-level window of the program (the monitors' covers) is kept on top
  // too, a window with a transient parent (an error box) above the others; one that another
  // program unmaps is mapped again, and a full-screen one moved elsewhere is put back. `on_lost`
  // runs, once, when another program destroys the saver window.
  static std::unique_ptr<X11ScreenHold> Start(QWindow& saver, std::function<void()> on_lost);
  // Releases whatever is still held.
  ~X11ScreenHold() override;
  X11ScreenHold(const X11ScreenHold&) = delete;
  X11ScreenHold& operator=(const X11ScreenHold&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  X11ScreenHold(xcb_connection_t* connection, QWindow& saver, std::function<void()> on_lost);

  void TryGrabs();
  // Answers whatever changed, soon.
  void Schedule();
  void Restack();
  // Maps again, and puts back in place, the windows another program took away; true if any.
  bool Reinstate(const std::vector<QWindow*>& windows);
  bool IsOurs(std::uint32_t window) const;
  std::uint32_t RootChildOf(std::uint32_t window) const;

  xcb_connection_t* connection_;
  std::uint32_t saver_id_;
  std::uint32_t root_;
  // Our event mask on the root window before the hold; the events it adds are the hold's own.
  std::uint32_t root_mask_ = 0;
  bool keyboard_ = false;
  bool pointer_ = false;
  QTimer grab_retry_;
  QTimer restack_;
  // A restacking, unmapping or move of any window is answered after this delay, and no more often.
  saver::AnswerDelay answers_;
  std::function<void()> on_lost_;
};

}  // namespace jacassine::platform::qt
