// The hosted mode: the display cycle inside a window a host gives (the Windows shell's preview, a
// Linux screen saver daemon or locker), and nothing else. It hides no cursor, filters no input,
// registers as no running saver and opens no error box: the host ends it, and errors go to the
// standard error stream, or are drawn as the sentence's text where the program has none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/application.hpp"
#include "base/random.hpp"
#include "display/label.hpp"
#include "display/sentence_display.hpp"
#include "display/sentence_timer.hpp"
#include "generator/grammar.hpp"
#include "platform/hosted_window.hpp"
#include "settings/settings.hpp"

namespace jacassine::hosted {

// The smallest pixel height a font is scaled down to.
inline constexpr int kMinimumFontPixels = 6;

// `length` on the saver's screen, `screen_height` high, as it is in a host `host_height` high: the
// same below a host as high as the screen or higher, scaled by host ÷ screen in a lower one.
int ScaledToHost(int length, int host_height, int screen_height) noexcept;

// The label's font in a host lower than the screen: its pixel height scaled to the host, but to no
// fewer than kMinimumFontPixels (nor more than it had); the sign (characters' or cell's height)
// stays, and 0 (the default size) stays 0.
platform::Font ScaledFont(platform::Font font, int host_height, int screen_height);

class HostedScreen final : public platform::HostedEvents {
 public:
  // Creates our window inside `host` and, when there is one, starts with `settings`: the label
  // with its design caption in the font scaled to the host, the grammar at `grammar_path`, the
  // timer. `random` must outlive the screen.
  HostedScreen(app::Application& application, const platform::HostWindow& host,
               settings::Settings settings, const std::string& grammar_path,
               base::RandomSource& random);
  HostedScreen(const HostedScreen&) = delete;
  HostedScreen& operator=(const HostedScreen&) = delete;

  // False when the host was no window: nothing was started.
  bool HasWindow() const noexcept { return window_ != nullptr; }

  // HostedEvents: each runs under the screen's own guard.
  void TimerTicked() override;
  void HostResized() override;

  const display::Label& SentenceLabel() const noexcept { return display_->Current(); }

 private:
  // Runs `step`; an error it raises is reported instead of leaving it.
  template <class Step>
  void Guard(Step&& step) noexcept {
    app::RunGuarded(step, [this](std::string_view message) { Report(message); });
  }
  void Report(std::string_view message) noexcept;

  void ShowDesignLabel();
  void LoadGrammarAndSeed(const std::string& path);
  void ShowNextSentence();
  // Shows `caption` at a new random place wholly inside the host, as every sentence.
  void ShowCaption(std::string caption);
  // The font and the label's width for the host's size now, the label kept inside it.
  void FitToHost();

  app::Application& application_;
  base::RandomSource& random_;
  std::unique_ptr<platform::HostedWindow> window_;
  const settings::Settings settings_;
  platform::Font screen_font_;  // the font the saver would use on the screen
  std::optional<display::SentenceDisplay> display_;
  std::optional<display::SentenceTimer> timer_;
  std::unique_ptr<generator::Grammar> grammar_;
  std::string last_error_;  // the last error written, so a fault on every tick is written once
};

}  // namespace jacassine::hosted
