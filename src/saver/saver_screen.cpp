#include "saver/saver_screen.hpp"

#include <cstdlib>

#include "generator/errors.hpp"
#include "app/file_locations.hpp"
#include "generator/finish.hpp"
#include "saver/label.hpp"
#include "saver/placement.hpp"

namespace jacassine::saver {
namespace {

// Sentences made before the show step, or after a failed one, come from an empty list.
const jacassine::Grammar& EmptyGrammar() {
  static const jacassine::Grammar empty;
  return empty;
}

bool Moved(int position, int start) {
  return std::llabs(static_cast<long long>(position) - start) > kMoveTolerance;
}

}  // namespace

SaverScreen::SaverScreen(app::Application& application, const settings::Settings& settings,
               RandomSource& random)
    : application_(application),
      settings_(settings),
      random_(random),
      window_(application.Platform().CreateSaverWindow(*this)),
      label_{std::string(kLabelDesignCaption), kLabelDesignFont, kLabelDesignBounds},
      covers_(application.Platform()),
      saver_window_font_(label_.Font) {
  label_.Bounds = SizeLabel(*window_, label_.Caption, label_.Font, label_.Bounds);
  ShowLabel();
  application_.Guard([this] { SetTimerInterval(kTimerDesignInterval); });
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
  application_.Guard([this] { OnTick(); });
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
  application_.OnMessage = [this](const platform::Message& message, bool& handled) {
    InputFilter(message, handled);
  };
  window_->ShowCursor(false);
  cursor_hidden_ = true;
  std::string path = app::GrammarFile(application_.ExeName());
  grammar_ = std::make_unique<jacassine::Grammar>();
  LoadGrammar(*grammar_, path);
  random_.Seed(ClockSeed());
}

void SaverScreen::OnHidden() {
  grammar_.reset();
  application_.OnMessage = nullptr;
  if (cursor_hidden_) {
    cursor_hidden_ = false;
    window_->ShowCursor(true);
  }
}

void SaverScreen::OnFirstActivation() {
  SetTimerInterval(settings_.Interval);
  label_.Font = ApplyFontSettings(label_.Font, settings_.FontColor, settings_.FontSize,
                                  settings_.FontName, window_->ScreenDpi());
  saver_window_font_ = label_.Font;
  label_.Bounds = SizeLabel(*window_, label_.Caption, label_.Font, label_.Bounds);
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

void SaverScreen::OnTick() { ShowNextSentence(); }

void SaverScreen::ShowNextSentence() {
  std::string s = MakeSentence(grammar_ ? *grammar_ : EmptyGrammar(), random_);
  label_.Caption = std::move(s);
  FollowMonitors();
  if (covers_.Count() > 1) {
    PlaceOnMonitors();
    return;
  }
  // One monitor (again): the saver window's own font and draws.
  MoveLabelTo(std::nullopt);
  label_.Font = saver_window_font_;
  label_.Bounds = SizeLabel(*window_, label_.Caption, label_.Font, label_.Bounds);
  platform::Size outer = window_->OuterSize();
  platform::Point place = PlaceLabel(random_, {0, 0, outer.width, outer.height},
                                     {label_.Bounds.width, label_.Bounds.height});
  label_.Bounds.left = place.x;
  label_.Bounds.top = place.y;
  ShowLabel();
}

void SaverScreen::PlaceOnMonitors() {
  // One draw for the monitor, then top and left inside it, in the font for its dpi.
  const platform::Monitor monitor = covers_.At(ChooseMonitor(random_, covers_.Count()));
  label_.Font = ApplyFontSettings(label_.Font, settings_.FontColor, settings_.FontSize,
                                  settings_.FontName, monitor.dpi);
  label_.Bounds = SizeLabel(*window_, label_.Caption, label_.Font, label_.Bounds);
  const platform::Point place =
      PlaceLabel(random_, {0, 0, monitor.bounds.width, monitor.bounds.height},
                 {label_.Bounds.width, label_.Bounds.height});
  label_.Bounds.left = place.x;
  label_.Bounds.top = place.y;
  // The saver window covers the primary monitor (the first); a cover each of the others.
  MoveLabelTo(monitor.bounds == covers_.At(0).bounds ? std::nullopt
                                                     : std::optional<platform::Rect>(monitor.bounds));
  ShowLabel();
}

void SaverScreen::MoveLabelTo(std::optional<platform::Rect> monitor) {
  if (monitor == label_monitor_ && !label_gone_) return;
  if (!label_gone_) {
    if (label_monitor_) {
      covers_.CoverAt(*label_monitor_)->HideLabel();
    } else {
      window_->ShowLabel("", label_.Font, {});
    }
  }
  label_monitor_ = monitor;
  label_gone_ = false;
}

void SaverScreen::InputFilter(const platform::Message& message, bool& /*handled*/) {
  // The handled flag is never set: every message still goes on to its window.
  switch (message.message) {
    case platform::wm::kMouseMove: {
      // The position is the receiving window's (the saver window's or a cover's): compared in
      // screen coordinates, with the one recorded at the show step.
      const platform::Point at = application_.Platform().ClientToScreen(
          message.window, platform::MousePoint(message.lParam));
      if (!start_cursor_pos_known_) {
        start_cursor_pos_ = at;
        start_cursor_pos_known_ = true;
        break;
      }
      if (Moved(at.x, start_cursor_pos_.x) || Moved(at.y, start_cursor_pos_.y)) window_->Close();
      break;
    }
    case platform::wm::kKeyDown:
    case platform::wm::kActivate:
    case platform::wm::kActivateApp:
    case platform::wm::kNcActivate:
      window_->Close();
      break;
    default:
      break;
  }
}

void SaverScreen::Recall() {
  if (window_->IsIconic()) {
    window_->Restore();
  } else {
    window_->BringToFront();
  }
}

void SaverScreen::SetTimerInterval(unsigned interval) {
  // The same interval again leaves the running countdown alone.
  if (interval == timer_interval_) return;
  timer_interval_ = interval;
  if (interval == 0) {
    window_->StopTimer();
  } else if (!window_->StartTimer(interval)) {
    throw Error(kNoTimersMessage);
  }
}

void SaverScreen::ShowLabel() {
  platform::Font drawn = label_.Font;
  drawn.color = DrawnColor(drawn.color, application_.Platform());
  if (label_monitor_) {
    covers_.CoverAt(*label_monitor_)->ShowLabel(label_.Caption, drawn, label_.Bounds);
  } else {
    window_->ShowLabel(label_.Caption, drawn, label_.Bounds);
  }
}

}  // namespace jacassine::saver
