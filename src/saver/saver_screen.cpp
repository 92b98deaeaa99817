#include "saver/saver_screen.hpp"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "display/placement.hpp"

namespace jacassine::saver {
namespace {

bool Moved(int position, int start) {
  return std::llabs(static_cast<long long>(position) - start) > kMoveTolerance;
}

}  // namespace

bool EndsTheSaver(const platform::InputEvent& input, platform::Point start) noexcept {
  switch (input.kind) {
    case platform::InputKind::kMove:
      return Moved(input.position.x, start.x) || Moved(input.position.y, start.y);
    case platform::InputKind::kKey:
      return input.down;
    default:
      return false;
  }
}

SaverScreen::SaverScreen(app::Application& application, settings::Settings settings,
                         std::string grammar_path, base::RandomSource& random)
    : application_(application),
      settings_(std::move(settings)),
      grammar_path_(std::move(grammar_path)),
      random_(random),
      window_(application.Platform().CreateSaverWindow(*this, application.NextWindowRole())),
      display_(application.Platform(), {std::string(display::kLabelDesignCaption),
                                        display::kLabelDesignFont, display::kLabelDesignBounds}),
      timer_(*window_),
      covers_(application.Platform()),
      saver_window_font_(display::kLabelDesignFont) {
  display_.Fit(*window_);
  ShowLabel();
  application_.Guard([this] { timer_.Set(kTimerDesignInterval); });
}

SaverScreen::~SaverScreen() {
  if (watching_monitors_) application_.Platform().WatchMonitors(nullptr);
  // Destroying a shown window hides it first, which runs the hide step.
  if (shown_) application_.Guard([this] { OnHidden(); });
}

void SaverScreen::WindowShown() {
  if (shown_) return;
  shown_ = true;
  application_.Guard([this] { OnShown(); });
}

void SaverScreen::WindowActivated() {
  if (activated_) return;
  activated_ = true;
  application_.Guard([this] { OnFirstActivation(); });
}

void SaverScreen::TimerTicked() {
  // A tick while an error box is open would open another box on the same fault.
  if (application_.ErrorBoxOpen()) return;
  // A failing sentence shows its box once per run: with a grammar whose every sentence fails, at a
  // short interval, each tick would open the next box before the user's key or move could reach
  // the saver, and the user could never end it. The next ticks still try; the label keeps its
  // text while they fail.
  app::RunGuarded([this] { ShowNextSentence(); },
                  [this](std::string_view message) {
                    if (sentence_error_shown_) return;
                    sentence_error_shown_ = true;
                    application_.ShowException(message);
                  });
}

void SaverScreen::RecallRequested() {
  application_.Guard([this] { Recall(); });
}

void SaverScreen::MonitorsChanged() {
  application_.Guard([this] { FollowMonitors(); });
}

void SaverScreen::OnShown() {
  // The start position of the 5-pixel rule is the pointer's position now (X11, Win32). Where the
  // platform cannot know it yet (Wayland), it is the first position the filter learns: the first
  // move over any of the saver's windows (an enter included).
  start_cursor_pos_known_ = window_->KnowsCursorPos();
  if (start_cursor_pos_known_) start_cursor_pos_ = window_->CursorPos();
  application_.OnInput = [this](const platform::InputEvent& input) { InputFilter(input); };
  window_->ShowCursor(false);
  cursor_hidden_ = true;
  grammar_ = std::make_unique<generator::Grammar>();
  generator::LoadGrammar(*grammar_, grammar_path_);
  random_.Seed(base::ClockSeed());
}

void SaverScreen::OnHidden() {
  grammar_.reset();
  application_.OnInput = nullptr;
  if (cursor_hidden_) {
    cursor_hidden_ = false;
    window_->ShowCursor(true);
  }
}

void SaverScreen::OnFirstActivation() {
  timer_.Set(settings_.Interval);
  saver_window_font_ =
      display::ApplyFontSettings(display_.Current().Font, settings_, window_->ScreenDpi());
  display_.Edit().Font = saver_window_font_;
  display_.Fit(*window_);
  ShowLabel();
  window_->Maximize();
  // The other monitors get their black covers, and follow the monitors from now on.
  covers_.Update();
  application_.Platform().WatchMonitors(this);
  watching_monitors_ = true;
}

void SaverScreen::FollowMonitors() {
  if (!watching_monitors_) return;
  // The saver window covers the primary monitor, wherever that is now.
  if (covers_.Update()) window_->Maximize();
  if (label_monitor_ && covers_.CoverAt(*label_monitor_) == nullptr) {
    // The label went with its monitor's cover.
    label_monitor_.reset();
    label_gone_ = true;
  }
}

void SaverScreen::ShowNextSentence() {
  std::string caption = display::NextSentence(grammar_.get(), random_);
  FollowMonitors();
  if (covers_.Count() > 1) {
    PlaceOnMonitors(std::move(caption));
    return;
  }
  // One monitor (again): the saver window's own font and draws.
  MoveLabelTo(std::nullopt);
  display_.Edit().Font = saver_window_font_;
  display_.ShowNew(*window_, std::move(caption), window_->OuterSize(), random_);
}

void SaverScreen::PlaceOnMonitors(std::string caption) {
  // One draw for the monitor, then top and left inside it, in the font for its dpi.
  const platform::Monitor monitor = covers_.At(display::ChooseMonitor(random_, covers_.Count()));
  display_.Edit().Font =
      display::ApplyFontSettings(display_.Current().Font, settings_, monitor.dpi);
  // The saver window covers the primary monitor (the first); a cover each of the others.
  MoveLabelTo(monitor.bounds == covers_.At(0).bounds
                  ? std::nullopt
                  : std::optional<platform::Rect>(monitor.bounds));
  display_.ShowNew(LabelSurface(), std::move(caption),
                   {monitor.bounds.width, monitor.bounds.height}, random_);
}

void SaverScreen::MoveLabelTo(std::optional<platform::Rect> monitor) {
  if (monitor == label_monitor_ && !label_gone_) return;
  if (!label_gone_) {
    if (label_monitor_) {
      covers_.CoverAt(*label_monitor_)->HideLabel();
    } else {
      window_->ShowLabel("", display_.Current().Font, {});
    }
  }
  label_monitor_ = monitor;
  label_gone_ = false;
}

void SaverScreen::InputFilter(const platform::InputEvent& input) {
  if (input.kind == platform::InputKind::kMove && !start_cursor_pos_known_) {
    start_cursor_pos_ = input.position;
    start_cursor_pos_known_ = true;
    return;
  }
  if (EndsTheSaver(input, start_cursor_pos_)) window_->Close();
}

void SaverScreen::Recall() {
  if (window_->IsIconic()) {
    window_->Restore();
  } else {
    window_->BringToFront();
  }
}

platform::LabelSurface& SaverScreen::LabelSurface() {
  if (label_monitor_) return *covers_.CoverAt(*label_monitor_);
  return *window_;
}

void SaverScreen::ShowLabel() { display_.Show(LabelSurface()); }

}  // namespace jacassine::saver
