// The display cycle every window that shows sentences runs: each tick a new sentence, sized on the
// surface that shows it, placed at random inside that surface's area and drawn; on a resize, the
// same label sized and drawn again.
#pragma once

#include <string>

#include "base/random.hpp"
#include "display/label.hpp"
#include "generator/grammar.hpp"
#include "platform/label_surface.hpp"
#include "platform/platform.hpp"

namespace jacassine::display {

// The next sentence: made from `grammar`, or from an empty list when there is none (before the
// grammar is loaded, or after a load that failed).
std::string NextSentence(const generator::Grammar* grammar, base::RandomSource& random);

class SentenceDisplay {
 public:
  // `platform` resolves system colours; it must outlive the display.
  SentenceDisplay(platform::Platform& platform, Label label)
      : platform_(platform), label_(std::move(label)) {}

  const Label& Current() const noexcept { return label_; }
  // For the rules that change the label's font or bounds before it is sized and drawn again.
  Label& Edit() noexcept { return label_; }

  // The label's size for its caption on `surface`; its place stays.
  void Fit(platform::LabelSurface& surface);
  // Draws the label on `surface`, in the colour its font names.
  void Show(platform::LabelSurface& surface);
  // The tick: `caption` sized on `surface`, placed at random wholly inside `area` (from the
  // surface's top-left corner) and drawn there.
  void ShowNew(platform::LabelSurface& surface, std::string caption, platform::Size area,
               base::RandomSource& random);

 private:
  platform::Platform& platform_;
  Label label_;
};

}  // namespace jacassine::display
