// Test helpers for real Win32 windows: run the message loop until something happened, and record
// what the adapters report.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_window.hpp"
#include "platform/platform.hpp"
#include "platform/saver_window.hpp"

namespace jacassine::platform::win32::testing {

// Dispatches messages until `done` holds or `timeout` passes; returns `done()`.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

inline void PumpPending() {
  PumpUntil([] { return false; }, std::chrono::milliseconds(100));
}

// One log for the events and the loop's hand-over, to check their order.
struct Log {
  std::vector<std::string> entries;
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : entries) n += e == entry ? 1 : 0;
    return n;
  }
};

class RecordingSaverEvents : public SaverEvents {
 public:
  explicit RecordingSaverEvents(Log& log) : log_(log) {}
  void WindowShown() override { log_.entries.push_back("show"); }
  void WindowActivated() override { log_.entries.push_back("activate"); }
  void TimerTicked() override { log_.entries.push_back("timer"); }
  void RecallRequested() override { log_.entries.push_back("recall"); }

 private:
  Log& log_;
};

class RecordingDialogEvents : public DialogEvents {
 public:
  explicit RecordingDialogEvents(Log& log) : log_(log) {}
  void IntervalEdited(std::string_view text) override {
    log_.entries.push_back("change " + std::string(text));
  }
  void ConfirmPressed() override { log_.entries.push_back("ok"); }
  void CancelPressed() override { log_.entries.push_back("cancel"); }
  void FontPressed() override { log_.entries.push_back("font"); }

 private:
  Log& log_;
};

// Logs "sink" for each input of the watched kind the loop hands over; with none, logs nothing.
class RecordingSink : public InputSink {
 public:
  explicit RecordingSink(Log& log, std::optional<InputKind> watched = std::nullopt)
      : log_(log), watched_(watched) {}
  void HandleInput(const InputEvent& input) override {
    if (input.kind == watched_) log_.entries.push_back("sink");
  }

 private:
  Log& log_;
  std::optional<InputKind> watched_;
};

}  // namespace jacassine::platform::win32::testing
