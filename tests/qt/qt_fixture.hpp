// Shared pieces of the Qt tests: a private runtime folder (so each test has its own recall socket),
// recording event sinks, and helpers that deliver real events the way the window system does.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_window.hpp"
#include "platform/platform.hpp"
#include "platform/saver_window.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::testing {

class QtTest : public ::testing::Test {
 protected:
  QtTest() { qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.path().string())); }
  ~QtTest() override { qunsetenv("XDG_RUNTIME_DIR"); }
  const TempDir& Runtime() const { return runtime_; }

 private:
  TempDir runtime_;
};

struct RecordingSaverEvents : platform::SaverEvents {
  void WindowShown() override { calls.push_back("show"); }
  void WindowActivated() override { calls.push_back("activate"); }
  void TimerTicked() override { calls.push_back("timer"); }
  void RecallRequested() override { calls.push_back("recall"); }
  std::vector<std::string> calls;
};

struct RecordingDialogEvents : platform::DialogEvents {
  void IntervalEdited(std::string_view text) override {
    calls.push_back("field " + std::string(text));
  }
  void ConfirmPressed() override { calls.push_back("ok"); }
  void CancelPressed() override { calls.push_back("cancel"); }
  void FontPressed() override { calls.push_back("font"); }
  void IdleStartEdited(bool on, int minutes) override {
    calls.push_back("idle " + std::string(on ? "on " : "off ") + std::to_string(minutes));
  }
  std::vector<std::string> calls;
};

struct RecordingSink : platform::InputSink {
  void HandleInput(const platform::InputEvent& input) override { inputs.push_back(input); }
  std::vector<platform::InputEvent> inputs;
};

// Runs the event loop until `done` holds or `ms` pass; true when it held.
inline bool ProcessUntil(const std::function<bool()>& done, int ms = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Input goes to the top-level window first, as the window system delivers it; Qt then hands it on
// to the widget. (QTest's mouse helpers skip application event filters.)
inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons buttons = Qt::NoButton) {
  QWindow* window = widget.windowHandle();
  QMouseEvent event(type, QPointF(at), window->mapToGlobal(QPointF(at)), button, buttons,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(window, &event);
}

inline void SendKey(QWidget& widget, QEvent::Type type, int key,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent event(type, key, modifiers, text);
  QCoreApplication::sendEvent(widget.windowHandle(), &event);
}

}  // namespace jacassine::testing
