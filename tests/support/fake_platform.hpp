// A fake windowing system for the core's unit tests: it records what the core asks of it (counts
// and last values, plus a call log that can be switched off for long runs), answers from values
// the test sets, and measures text with fixed metrics.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace jacassine::testing {

// The call log shared by the fake platform and its windows. Switch it off for soak runs: the
// counters and last values below are all that is kept then.
struct FakeCallLog {
  bool enabled = true;
  std::vector<std::string> entries;
  void Add(std::string entry) {
    if (enabled) entries.push_back(std::move(entry));
  }
  // Position of the first entry equal to `entry`, or -1.
  int IndexOf(std::string_view entry) const {
    auto it = std::find(entries.begin(), entries.end(), entry);
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
  }
  int Count(std::string_view entry) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
  }
};

// Fixed metrics: every drawn character is `char_width` pixels wide, a line is as high as the
// font's height (its absolute value). Words wrap at spaces; a word wider than `width` gets a line
// of its own and widens the text. "&" hides itself and "&&" draws one "&".
inline platform::Size FakeMeasure(std::string_view caption, const platform::Font& font, int width,
                                  int char_width) {
  std::string drawn;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // "&" draws the character after it (underlined), so "&&" draws one "&".
    if (caption[i] == '&' && ++i == caption.size()) break;
    drawn += caption[i];
  }
  if (drawn.empty()) return {0, 0};
  int line_height = std::abs(platform::PixelHeight(font));
  std::vector<std::string_view> words;
  std::string_view rest = drawn;
  while (true) {
    std::size_t space = rest.find(' ');
    words.push_back(rest.substr(0, space));
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  int widest = 0;
  int lines = 0;
  int line_chars = -1;  // characters on the current line; -1 before its first word
  for (std::string_view word : words) {
    int chars = static_cast<int>(word.size());
    if (line_chars >= 0 && (line_chars + 1 + chars) * char_width <= width) {
      line_chars += 1 + chars;
    } else {
      if (line_chars >= 0) widest = std::max(widest, line_chars * char_width);
      line_chars = chars;
      ++lines;
    }
  }
  widest = std::max(widest, line_chars * char_width);
  return {widest, lines * line_height};
}

// Events that go nowhere, for a fake window used on its own.
struct NullSaverEvents final : platform::SaverEvents {
  void WindowShown() override {}
  void WindowActivated() override {}
  void TimerTicked() override {}
  void RecallRequested() override {}
};

// What the fake saver and hosted windows share: a timer the test ticks and a label measured with
// the fixed metrics above.
template <class Window, class Events>
class FakeLabelWindow : public Window {
 public:
  // What the test sets.
  int dpi = 96;
  int char_width = 10;
  bool refuse_timers = false;

  // What the core did.
  bool timer_running = false;
  unsigned timer_interval = 0;
  int timer_starts = 0;  // each start restarts the countdown
  std::string caption;
  platform::Font font;
  platform::Rect bounds;
  int label_draws = 0;

  Events& events;

  // A tick of the timer, when it runs. Returns whether it ticked.
  bool Tick() {
    if (!timer_running) return false;
    events.TimerTicked();
    return true;
  }

  int ScreenDpi() override { return dpi; }
  bool StartTimer(unsigned interval_ms) override {
    log_.Add("StartTimer(" + std::to_string(interval_ms) + ")");
    if (refuse_timers) {
      timer_running = false;
      return false;
    }
    timer_running = true;
    timer_interval = interval_ms;
    ++timer_starts;
    return true;
  }
  void StopTimer() override {
    log_.Add("StopTimer");
    timer_running = false;
  }
  platform::Size MeasureLabel(std::string_view text, const platform::Font& label_font,
                              int width) override {
    return FakeMeasure(text, label_font, width, char_width);
  }
  void ShowLabel(std::string_view text, const platform::Font& label_font,
                 platform::Rect label_bounds) override {
    caption.assign(text);
    font = label_font;
    bounds = label_bounds;
    ++label_draws;
  }

 protected:
  FakeLabelWindow(FakeCallLog& log, Events& window_events) : events(window_events), log_(log) {}

  FakeCallLog& log_;
};

class FakeSaverWindow final : public FakeLabelWindow<platform::SaverWindow, platform::SaverEvents> {
 public:
  // `slot` points at the window while it lives.
  FakeSaverWindow(FakeCallLog& log, platform::SaverEvents& saver_events, FakeSaverWindow*& slot)
      : FakeLabelWindow(log, saver_events), slot_(slot) {
    slot_ = this;
  }
  ~FakeSaverWindow() override {
    log_.Add("DestroySaverWindow");
    if (slot_ == this) slot_ = nullptr;
  }

  // What the test sets.
  platform::Point cursor{500, 400};
  bool knows_cursor = true;  // false: CursorPos is not to be asked (Wayland)
  platform::Size design_size{416, 129};
  platform::Size screen{1024, 768};
  bool iconic = false;

  // What the core did.
  int cursor_counter = 0;  // hidden while below 0
  int closes = 0;
  bool maximized = false;
  int restores = 0;
  int fronts = 0;

  platform::Point CursorPos() override {
    log_.Add("CursorPos");
    return cursor;
  }
  bool KnowsCursorPos() override { return knows_cursor; }
  void ShowCursor(bool show) override {
    log_.Add(show ? "ShowCursor(true)" : "ShowCursor(false)");
    cursor_counter += show ? 1 : -1;
  }
  void Close() override {
    log_.Add("Close");
    ++closes;
  }
  void Maximize() override {
    log_.Add("Maximize");
    maximized = true;
  }
  platform::Size OuterSize() override { return maximized ? screen : design_size; }
  // Logged here only: the hosted window's log leaves its repaints out.
  void ShowLabel(std::string_view text, const platform::Font& label_font,
                 platform::Rect label_bounds) override {
    log_.Add("ShowLabel");
    FakeLabelWindow::ShowLabel(text, label_font, label_bounds);
  }
  bool IsIconic() override { return iconic; }
  void Restore() override {
    log_.Add("Restore");
    ++restores;
    iconic = false;
  }
  void BringToFront() override {
    log_.Add("BringToFront");
    ++fronts;
  }

 private:
  FakeSaverWindow*& slot_;
};

// A cover window: where it is, and the label it shows.
class FakeCoverWindow final : public platform::CoverWindow {
 public:
  FakeCoverWindow(FakeCallLog& log, const platform::Monitor& on,
                  std::vector<FakeCoverWindow*>& live)
      : monitor(on), log_(log), live_(live) {
    log_.Add("CreateCover(" + std::to_string(on.bounds.left) + "," + std::to_string(on.bounds.top) +
             ")");
    live_.push_back(this);
  }
  ~FakeCoverWindow() override {
    log_.Add("DestroyCover(" + std::to_string(monitor.bounds.left) + "," +
             std::to_string(monitor.bounds.top) + ")");
    live_.erase(std::find(live_.begin(), live_.end(), this));
  }

  const platform::Monitor monitor;
  bool has_label = false;
  std::string caption;
  platform::Font font;
  platform::Rect bounds;  // client coordinates

  int char_width = 10;

  platform::Size MeasureLabel(std::string_view text, const platform::Font& label_font,
                              int width) override {
    return FakeMeasure(text, label_font, width, char_width);
  }
  void ShowLabel(std::string_view text, const platform::Font& label_font,
                 platform::Rect label_bounds) override {
    has_label = true;
    caption.assign(text);
    font = label_font;
    bounds = label_bounds;
  }
  void HideLabel() override { has_label = false; }

 private:
  FakeCallLog& log_;
  std::vector<FakeCoverWindow*>& live_;
};

class FakeDialogWindow final : public platform::DialogWindow {
 public:
  FakeDialogWindow(FakeCallLog& log, platform::DialogEvents& dialog_events, FakeDialogWindow*& slot)
      : events(dialog_events), log_(log), slot_(slot) {
    slot_ = this;
  }
  ~FakeDialogWindow() override {
    log_.Add("DestroyDialogWindow");
    if (slot_ == this) slot_ = nullptr;
  }

  // The font chooser's answer: the font the user confirms, or none for a cancel.
  std::optional<platform::Font> font_answer;

  int field_value = 0;  // what the field shows
  int field_minimum = 0;
  int field_maximum = 0;
  int closes = 0;
  int font_dialogs = 0;
  platform::Font font_offered;  // what the chooser was last opened with

  // The idle-start row, as a Linux front end offers it.
  bool offers_idle_start = false;
  bool idle_on = false;
  int idle_minutes = 0;
  int idle_minimum = 0;
  int idle_maximum = 0;
  bool refuse_watcher = false;                // starting the watcher fails
  std::vector<std::string> watchers_started;  // the programs started with --idle

  platform::DialogEvents& events;

  // The user types `text` into the field.
  void Type(std::string_view text) { events.IntervalEdited(text); }

  void SetNumberFieldValue(int value) override {
    log_.Add("SetNumberFieldValue(" + std::to_string(value) + ")");
    field_value = value;
  }
  void SetNumberFieldRange(int minimum, int maximum) override {
    field_minimum = minimum;
    field_maximum = maximum;
  }
  void Close() override {
    log_.Add("CloseDialog");
    ++closes;
  }
  bool OffersIdleStart() const override { return offers_idle_start; }
  void SetIdleStart(bool on, int minutes, int minimum, int maximum) override {
    idle_on = on;
    idle_minutes = minutes;
    idle_minimum = minimum;
    idle_maximum = maximum;
  }
  bool StartIdleWatcher(const std::string& program) override {
    if (refuse_watcher) return false;
    watchers_started.push_back(program);
    return true;
  }
  bool ChooseFont(platform::Font& font) override {
    ++font_dialogs;
    font_offered = font;
    if (!font_answer) return false;
    font = *font_answer;
    return true;
  }

 private:
  FakeCallLog& log_;
  FakeDialogWindow*& slot_;
};

class FakeHostedWindow final
    : public FakeLabelWindow<platform::HostedWindow, platform::HostedEvents> {
 public:
  FakeHostedWindow(FakeCallLog& log, platform::HostedEvents& hosted_events, FakeHostedWindow*& slot)
      : FakeLabelWindow(log, hosted_events), slot_(slot) {
    slot_ = this;
  }
  ~FakeHostedWindow() override {
    log_.Add("DestroyHostedWindow");
    if (slot_ == this) slot_ = nullptr;
  }

  // What the test sets.
  platform::Size client{152, 112};
  platform::Size screen{1024, 768};

  // The host takes a new size.
  void Resize(platform::Size size) {
    client = size;
    events.HostResized();
  }

  platform::Size ClientSize() override { return client; }
  platform::Size ScreenSize() override { return screen; }

 private:
  FakeHostedWindow*& slot_;
};

class FakePlatform final : public platform::Platform {
 public:
  FakeCallLog log;

  // What the test sets.
  std::string executable_path = "C:\\Jacassine\\JACASSINE.SCR";
  bool saver_running = false;
  bool refuse_windows = false;            // window creation raises WindowError
  bool dialogs_offer_idle_start = false;  // dialog windows have the idle-start row
  // The loop's body, run after the main window is shown (a saver window gets WindowShown, then
  // WindowActivated); it stands for the user and the timer until the main window closes.
  std::function<void(FakePlatform&, platform::InputSink&)> loop_body;
  // Run while an error box is open, as the box's own loop would run.
  std::function<void(FakePlatform&)> inside_error_box;

  // The monitors, the primary one first, as the system would list them now.
  std::vector<platform::Monitor> monitors{{{0, 0, 1024, 768}, 96}};

  // What the core did.
  std::vector<FakeCoverWindow*> covers;  // live, oldest first
  platform::MonitorEvents* monitor_events = nullptr;
  int recalls_posted = 0;
  int loops_run = 0;
  int error_boxes = 0;
  int open_error_boxes = 0;
  int most_open_error_boxes = 0;
  std::string error_caption;
  std::string error_text;
  FakeSaverWindow* saver = nullptr;    // the last created, while it lives
  FakeDialogWindow* dialog = nullptr;  // the last created, while it lives
  FakeHostedWindow* hosted = nullptr;  // the last created, while it lives
  // Which host windows exist; the root window always does.
  std::vector<std::uint64_t> host_windows{0x2a00001};
  platform::HostWindow host_asked;  // what the last CreateHostedWindow was asked for
  // The standard error stream, or none (as a Windows program).
  bool has_error_stream = true;
  std::vector<std::string> error_lines;

  std::string ExecutablePath() override { return executable_path; }

  bool RecallRunningSaver() override {
    log.Add("RecallRunningSaver");
    if (!saver_running) return false;
    ++recalls_posted;
    return true;
  }

  std::unique_ptr<platform::SaverWindow> CreateSaverWindow(platform::SaverEvents& events,
                                                           platform::WindowRole role) override {
    log.Add("CreateSaverWindow");
    if (refuse_windows) throw platform::WindowError();
    auto window = std::make_unique<FakeSaverWindow>(log, events, saver);
    if (role == platform::WindowRole::kMain) {
      main_window_ = window.get();
      main_is_saver_ = true;
    }
    return window;
  }

  std::unique_ptr<platform::DialogWindow> CreateDialogWindow(platform::DialogEvents& events,
                                                             platform::WindowRole role) override {
    log.Add("CreateDialogWindow");
    if (refuse_windows) throw platform::WindowError();
    auto window = std::make_unique<FakeDialogWindow>(log, events, dialog);
    window->offers_idle_start = dialogs_offer_idle_start;
    if (role == platform::WindowRole::kMain) {
      main_window_ = window.get();
      main_is_saver_ = false;
    }
    return window;
  }

  std::unique_ptr<platform::HostedWindow> CreateHostedWindow(platform::HostedEvents& events,
                                                             const platform::HostWindow& host,
                                                             platform::WindowRole role) override {
    log.Add("CreateHostedWindow");
    host_asked = host;
    if (!host.root &&
        std::find(host_windows.begin(), host_windows.end(), host.id) == host_windows.end()) {
      return nullptr;
    }
    auto window = std::make_unique<FakeHostedWindow>(log, events, hosted);
    if (role == platform::WindowRole::kMain) main_window_ = window.get();
    return window;
  }

  bool WriteError(std::string_view line) override {
    log.Add("WriteError");
    if (!has_error_stream) return false;
    error_lines.emplace_back(line);
    return true;
  }

  void RunLoop(platform::InputSink& sink) override {
    log.Add("RunLoop");
    if (!main_window_) return;
    ++loops_run;
    if (main_is_saver_ && saver) {
      saver->events.WindowShown();
      saver->events.WindowActivated();
    }
    if (loop_body) loop_body(*this, sink);
  }

  // System colour `index` is 0x00F000nn, nn the index.
  std::int32_t SystemColor(int index) override { return 0x00F00000 | index; }
  std::vector<platform::Monitor> Monitors() override { return monitors; }

  std::unique_ptr<platform::CoverWindow> CreateCoverWindow(
      const platform::Monitor& monitor) override {
    return std::make_unique<FakeCoverWindow>(log, monitor, covers);
  }

  void WatchMonitors(platform::MonitorEvents* events) override { monitor_events = events; }

  // The cover over the monitor at (left, top), or null.
  FakeCoverWindow* CoverAt(int left, int top) const {
    for (FakeCoverWindow* cover : covers) {
      if (cover->monitor.bounds.left == left && cover->monitor.bounds.top == top) return cover;
    }
    return nullptr;
  }

  void ShowErrorBox(std::string_view caption, std::string_view text) override {
    log.Add("ShowErrorBox");
    ++error_boxes;
    error_caption.assign(caption);
    error_text.assign(text);
    ++open_error_boxes;
    most_open_error_boxes = std::max(most_open_error_boxes, open_error_boxes);
    if (inside_error_box) inside_error_box(*this);
    --open_error_boxes;
  }

 private:
  const void* main_window_ = nullptr;
  bool main_is_saver_ = false;
};

}  // namespace jacassine::testing
