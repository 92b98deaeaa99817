/*
 * Runs the sentence display inside a host's window, at a size that follows the host's height. The
 * constructor draws the design caption, loads the grammar and starts the timer; from then on each
 * tick shows a new sentence and each resize refits the current one. These steps run under Guard,
 * which passes errors to Report. Font sizes are always derived from screen_font_, so repeated
 * resizes do not add up rounding losses.
 */
#include "hosted/hosted_screen.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace jacassine::hosted {
namespace {

// Widened before taking the absolute value, since the lowest int has no positive counterpart in
// int; the result is capped to fit again.
int Pixels(int height) {
  return static_cast<int>(std::min<long long>(std::llabs(height), std::numeric_limits<int>::max()));
}

}  // namespace

int ScaledToHost(int length, int host_height, int screen_height) noexcept {
  if (screen_height <= 0 || host_height >= screen_height) return length;
  return base::MulDiv(length, std::max(host_height, 0), screen_height);
}

// For a host 270 high on a screen 1080 high, -40 becomes -10, while -16 would give 4 and is raised
// to the minimum, -6. A font already under 6 pixels keeps its height.
platform::Font ScaledFont(platform::Font font, int host_height, int screen_height) {
  const int height = platform::PixelHeight(font);
  if (height == 0) return font;
  const int pixels = Pixels(height);
  const int scaled = std::min(
      pixels, std::max(kMinimumFontPixels, ScaledToHost(pixels, host_height, screen_height)));
  font.pixel_height = height < 0 ? -scaled : scaled;
  return font;
}

HostedScreen::HostedScreen(app::Application& application, const platform::HostWindow& host,
                           settings::Settings settings, const std::string& grammar_path,
                           base::RandomSource& random)
    : application_(application),
      random_(random),
      window_(application.Platform().CreateHostedWindow(*this, host, application.NextWindowRole())),
      settings_(std::move(settings)) {
  // Without a window display_ and timer_ stay empty, so HasWindow must be checked before
  // SentenceLabel is used.
  if (!window_) return;
  display_.emplace(application.Platform(),
                   display::Label{std::string(display::kLabelDesignCaption), {}, {}});
  timer_.emplace(*window_);
  // Each step has its own guard: a grammar that fails to load is reported and the timer still
  // starts.
  Guard([this] { ShowDesignLabel(); });
  Guard([&] { LoadGrammarAndSeed(grammar_path); });
  Guard([this] { timer_->Set(settings_.Interval); });
}

void HostedScreen::TimerTicked() {
  Guard([this] {
    ShowNextSentence();
    // Reached only when the sentence was shown, so the same error is written again if it returns
    // after a good tick.
    last_error_.clear();
  });
}

void HostedScreen::HostResized() {
  Guard([this] {
    FitToHost();
    display_->Show(*window_);
  });
}

void HostedScreen::Report(std::string_view message) noexcept {
  try {
    std::string text = app::ErrorBoxText(message);
    if (text == last_error_) return;
    if (application_.Platform().WriteError(application_.Title() + ": " + text)) {
      last_error_ = std::move(text);
    } else {
      // last_error_ is left alone here, so a repeated error is drawn again.
      ShowCaption(std::move(text));
    }
  } catch (...) {
    // Drawing the error failed too (out of memory): there is nowhere left to report to.
  }
}

void HostedScreen::ShowDesignLabel() {
  screen_font_ =
      display::ApplyFontSettings(display::kLabelDesignFont, settings_, window_->ScreenDpi());
  // The design caption at its design place, both scaled to the host as the font is.
  const platform::Size host = window_->ClientSize();
  const int screen_height = window_->ScreenSize().height;
  display::Label& label = display_->Edit();
  label.Bounds.left = ScaledToHost(display::kLabelDesignBounds.left, host.height, screen_height);
  label.Bounds.top = ScaledToHost(display::kLabelDesignBounds.top, host.height, screen_height);
  FitToHost();
  display_->Show(*window_);
}

void HostedScreen::LoadGrammarAndSeed(const std::string& path) {
  grammar_ = std::make_unique<generator::Grammar>();
  generator::LoadGrammar(*grammar_, path);
  random_.Seed(base::ClockSeed());
}

void HostedScreen::ShowNextSentence() {
  ShowCaption(display::NextSentence(grammar_.get(), random_));
}

void HostedScreen::ShowCaption(std::string caption) {
  display_->ShowNew(*window_, std::move(caption), window_->ClientSize(), random_);
}

void HostedScreen::FitToHost() {
  const platform::Size host = window_->ClientSize();
  display::Label& label = display_->Edit();
  label.Font = ScaledFont(screen_font_, host.height, window_->ScreenSize().height);
  // The label wraps within the design width, scaled as the font was, so that it wraps as on the
  // screen.
  const int screen_pixels = Pixels(platform::PixelHeight(screen_font_));
  // The ratio is that of the font heights, not of the windows, because the minimum may have
  // stopped the font from shrinking as far: 16 pixels raised to 6 gives 6/16 of the design width.
  label.Bounds.width = screen_pixels == 0
                           ? display::kLabelDesignBounds.width
                           : base::MulDiv(display::kLabelDesignBounds.width,
                                          Pixels(platform::PixelHeight(label.Font)), screen_pixels);
  display_->Fit(*window_);
  // A label wider than the host gets the range 0 to 0 and sits at the left edge; max keeps clamp's
  // bounds in order. The top works alike.
  label.Bounds.left =
      std::clamp(label.Bounds.left, 0, std::max(0, host.width - label.Bounds.width));
  label.Bounds.top =
      std::clamp(label.Bounds.top, 0, std::max(0, host.height - label.Bounds.height));
}

}  // namespace jacassine::hosted
