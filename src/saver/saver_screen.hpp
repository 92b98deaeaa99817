// The saver screen's behaviour: its show and hide steps, the input filter that ends the
// saver, the recall, the activation step and the display cycle.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/application.hpp"
#include "base/random.hpp"
#include "display/label.hpp"
#include "display/sentence_display.hpp"
#include "display/sentence_timer.hpp"
#include "generator/grammar.hpp"
#include "platform/input.hpp"
#include "platform/monitors.hpp"
#include "platform/saver_window.hpp"
#include "saver/monitor_covers.hpp"
#include "settings/settings.hpp"

namespace jacassine::saver {

// A mouse move of up to this many pixels from the recorded position, on each axis, is ignored.
inline constexpr int kMoveTolerance = 5;

// Whether `input` ends the saver: a move of more than kMoveTolerance pixels on either axis from
// `start`, or an ordinary key going down. System keys (Alt, F10), buttons, the wheel, a recall
// and timers leave it running.
bool EndsTheSaver(const platform::InputEvent& input, platform::Point start) noexcept;

class SaverScreen final : public platform::SaverEvents, public platform::MonitorEvents {
 public:
  // The timer's design interval: until the activation step applies the settings, the timer runs
  // at the settings' default, counting from the window's creation.
  static constexpr unsigned kTimerDesignInterval = settings::kDefaultInterval;
  // Creates the window (hidden), the sentence label at its design bounds sized to its design
  // caption, and starts the timer at kTimerDesignInterval. The activation step applies
  // `settings`; the show step loads the grammar at `grammar_path`. `random`, read by ticks, must
  // outlive the screen.
  SaverScreen(app::Application& application, settings::Settings settings, std::string grammar_path,
              base::RandomSource& random);
  // Runs the hide step when the window was shown, then destroys the window.
  ~SaverScreen() override;
  SaverScreen(const SaverScreen&) = delete;
  SaverScreen& operator=(const SaverScreen&) = delete;

  // SaverEvents: each runs its handler under the application's guard.
  void WindowShown() override;      // the show step, once per showing
  void WindowActivated() override;  // the activation step, the first time only
  // The next sentence; skipped while an error box is open. The first sentence that fails shows
  // its error; later failures keep the label as it is, without a box.
  void TimerTicked() override;
  void RecallRequested() override;  // the recall
  // MonitorEvents: the covers follow the monitors (under the guard too).
  void MonitorsChanged() override;

  // The hide step, which destroying a shown screen runs.
  void OnHidden();

  // The sentence label as it is now.
  const display::Label& SentenceLabel() const noexcept { return display_.Current(); }
  // The mouse position recorded by the show step, or learnt from the first move after it.
  platform::Point StartCursorPos() const noexcept { return start_cursor_pos_; }
  // False from a show step that could not learn the mouse position until the first move.
  bool StartCursorPosKnown() const noexcept { return start_cursor_pos_known_; }
  // The timer's interval in force; 0 when stopped.
  unsigned TimerInterval() const noexcept { return timer_.Interval(); }
  // The grammar list while the window is shown, otherwise null.
  const generator::Grammar* Grammar() const noexcept { return grammar_.get(); }
  platform::SaverWindow& Window() noexcept { return *window_; }
  // The bounds of the monitor whose cover shows the sentence label; none while the saver window
  // shows it (or while it is shown nowhere, its monitor gone).
  std::optional<platform::Rect> LabelMonitor() const { return label_monitor_; }

 private:
  void OnShown();
  void OnFirstActivation();
  void ShowNextSentence();
  void InputFilter(const platform::InputEvent& input);
  void Recall();
  void FollowMonitors();
  // Where the label is drawn now: the saver window, or the cover of its monitor.
  platform::LabelSurface& LabelSurface();
  void ShowLabel();
  void PlaceOnMonitors(std::string caption);
  void MoveLabelTo(std::optional<platform::Rect> monitor);

  app::Application& application_;
  const settings::Settings settings_;
  const std::string grammar_path_;
  base::RandomSource& random_;
  std::unique_ptr<platform::SaverWindow> window_;
  display::SentenceDisplay display_;
  display::SentenceTimer timer_;
  platform::Point start_cursor_pos_;
  bool start_cursor_pos_known_ = false;
  std::unique_ptr<generator::Grammar> grammar_;
  bool shown_ = false;
  bool cursor_hidden_ = false;
  bool activated_ = false;
  // Declared after the window: covers close before it.
  MonitorCovers covers_;
  bool watching_monitors_ = false;
  std::optional<platform::Rect> label_monitor_;
  // The sentence label's font at the saver window's dpi, as the activation step set it.
  platform::Font saver_window_font_;
  bool label_gone_ = false;  // its cover closed with it, until the next sentence
  bool sentence_error_shown_ = false;
};

}  // namespace jacassine::saver
