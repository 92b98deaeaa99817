#include "hosted/hosted_screen.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/file_locations.hpp"
#include "generator/errors.hpp"
#include "generator/finish.hpp"
#include "saver/label.hpp"
#include "saver/placement.hpp"
#include "saver/saver_screen.hpp"

namespace jacassine::hosted {
namespace {

int Pixels(int height) {
  return static_cast<int>(std::min<long long>(std::llabs(height), std::numeric_limits<int>::max()));
}

}  // namespace

int ScaledToHost(int length, int host_height, int screen_height) noexcept {
  if (screen_height <= 0 || host_height >= screen_height) return length;
  return platform::MulDiv(length, std::max(host_height, 0), screen_height);
}

platform::Font ScaledFont(platform::Font font, int host_height, int screen_height) {
  const int height = platform::PixelHeight(font);
  if (height == 0) return font;
  const int pixels = Pixels(height);
  const int scaled =
      std::min(pixels, std::max(kMinimumFontPixels, ScaledToHost(pixels, host_height, screen_height)));
  font.pixel_height = height < 0 ? -scaled : scaled;
  return font;
}

HostedScreen::HostedScreen(app::Application& application, const platform::HostWindow& host,
                           RandomSource& random)
    : application_(application),
      random_(random),
      window_(application.Platform().CreateHostedWindow(*this, host)) {
  if (!window_) return;
  Guard([this] { LoadSettingsAndShowLabel(); });
  Guard([this] { LoadGrammarAndSeed(); });
  Guard([this] { StartTimer(); });
}

void HostedScreen::TimerTicked() {
  Guard([this] {
    ShowNextSentence();
    last_error_.clear();
  });
}

void HostedScreen::HostResized() {
  Guard([this] {
    FitToHost();
    ShowLabel();
  });
}

void HostedScreen::Report(std::string_view message) noexcept {
  try {
    std::string text = app::ErrorBoxText(message);
    if (text == last_error_) return;
    if (application_.Platform().WriteError(application_.Title() + ": " + text)) {
      last_error_ = std::move(text);
    } else {
      ShowCaption(std::move(text));
    }
  } catch (...) {
    // Drawing the error failed too (out of memory): there is nowhere left to report to.
  }
}

void HostedScreen::LoadSettingsAndShowLabel() {
  settings_ = settings::LoadRunSettings(app::SettingsFile(application_.ExeName()));
  screen_font_ = saver::ApplyFontSettings(saver::kLabelDesignFont, settings_.FontColor,
                                          settings_.FontSize, settings_.FontName,
                                          window_->ScreenDpi());
  // The design caption at its design place, both scaled to the host as the font is.
  const platform::Size host = window_->ClientSize();
  const int screen_height = window_->ScreenSize().height;
  label_.Caption = std::string(saver::kLabelDesignCaption);
  label_.Bounds.left = ScaledToHost(saver::kLabelDesignBounds.left, host.height, screen_height);
  label_.Bounds.top = ScaledToHost(saver::kLabelDesignBounds.top, host.height, screen_height);
  FitToHost();
  ShowLabel();
}

void HostedScreen::LoadGrammarAndSeed() {
  grammar_ = std::make_unique<jacassine::Grammar>();
  LoadGrammar(*grammar_, app::GrammarFile(application_.ExeName()));
  random_.Seed(ClockSeed());
}

void HostedScreen::StartTimer() {
  if (settings_.Interval == 0) return;  // no sentence, ever
  if (!window_->StartTimer(settings_.Interval)) throw Error(saver::kNoTimersMessage);
}

void HostedScreen::ShowNextSentence() {
  static const jacassine::Grammar empty;
  ShowCaption(MakeSentence(grammar_ ? *grammar_ : empty, random_));
}

void HostedScreen::ShowCaption(std::string caption) {
  label_.Caption = std::move(caption);
  label_.Bounds = saver::SizeLabel(*window_, label_.Caption, label_.Font, label_.Bounds);
  const platform::Size host = window_->ClientSize();
  const platform::Point place = saver::PlaceLabel(random_, {0, 0, host.width, host.height},
                                                  {label_.Bounds.width, label_.Bounds.height});
  label_.Bounds.left = place.x;
  label_.Bounds.top = place.y;
  ShowLabel();
}

void HostedScreen::FitToHost() {
  const platform::Size host = window_->ClientSize();
  label_.Font = ScaledFont(screen_font_, host.height, window_->ScreenSize().height);
  // The label wraps within the design width, scaled as the font was, so that it wraps as on the
  // screen.
  const int screen_pixels = Pixels(platform::PixelHeight(screen_font_));
  label_.Bounds.width =
      screen_pixels == 0 ? saver::kLabelDesignBounds.width
                         : platform::MulDiv(saver::kLabelDesignBounds.width, Pixels(platform::PixelHeight(label_.Font)),
                                         screen_pixels);
  label_.Bounds = saver::SizeLabel(*window_, label_.Caption, label_.Font, label_.Bounds);
  label_.Bounds.left = std::clamp(label_.Bounds.left, 0, std::max(0, host.width - label_.Bounds.width));
  label_.Bounds.top = std::clamp(label_.Bounds.top, 0, std::max(0, host.height - label_.Bounds.height));
}

void HostedScreen::ShowLabel() {
  platform::Font drawn = label_.Font;
  drawn.color = saver::DrawnColor(drawn.color, application_.Platform());
  window_->ShowLabel(label_.Caption, drawn, label_.Bounds);
}

}  // namespace jacassine::hosted
