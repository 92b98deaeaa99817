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
      label_{std::string(kLabelDesignCaption), kLabelDesignFont, kLabelDesignBounds} {
  label_.Bounds = SizeLabel(*window_, label_.Caption, label_.Font, label_.Bounds);
  ShowLabel();
  application_.Guard([this] { SetTimerInterval(kTimerDesignInterval); });
}

SaverScreen::~SaverScreen() {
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

void SaverScreen::OnShown() {
  start_cursor_pos_ = window_->CursorPos();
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
  label_.Bounds = SizeLabel(*window_, label_.Caption, label_.Font, label_.Bounds);
  ShowLabel();
  window_->Maximize();
}

void SaverScreen::OnTick() { ShowNextSentence(); }

void SaverScreen::ShowNextSentence() {
  std::string s = MakeSentence(grammar_ ? *grammar_ : EmptyGrammar(), random_);
  label_.Caption = std::move(s);
  label_.Bounds = SizeLabel(*window_, label_.Caption, label_.Font, label_.Bounds);
  platform::Size outer = window_->OuterSize();
  platform::Point place = PlaceLabel(random_, {0, 0, outer.width, outer.height},
                                     {label_.Bounds.width, label_.Bounds.height});
  label_.Bounds.left = place.x;
  label_.Bounds.top = place.y;
  ShowLabel();
}

void SaverScreen::InputFilter(const platform::Message& message, bool& /*handled*/) {
  // The handled flag is never set: every message still goes on to its window.
  switch (message.message) {
    case platform::wm::kMouseMove: {
      auto packed = static_cast<std::uint64_t>(message.lParam);
      int x = static_cast<int>(packed & 0xFFFFu);
      int y = static_cast<int>((packed >> 16) & 0xFFFFu);
      if (Moved(x, start_cursor_pos_.x) || Moved(y, start_cursor_pos_.y)) window_->Close();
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
  window_->ShowLabel(label_.Caption, drawn, label_.Bounds);
}

}  // namespace jacassine::saver
