/*
 * Makes sentences and keeps one label whose caption, font and bounds carry over between ticks. A
 * new caption is sized, then placed, then drawn, each step using the bounds left by the one
 * before.
 */
#include "display/sentence_display.hpp"

#include "display/placement.hpp"
#include "generator/finish.hpp"

namespace jacassine::display {

std::string NextSentence(const generator::Grammar* grammar, base::RandomSource& random) {
  static const generator::Grammar empty;
  return generator::MakeSentence(grammar != nullptr ? *grammar : empty, random);
}

void SentenceDisplay::Fit(platform::LabelSurface& surface) {
  label_.Bounds = SizeLabel(surface, label_.Caption, label_.Font, label_.Bounds);
}

void SentenceDisplay::Show(platform::LabelSurface& surface) {
  // Only this copy gets the resolved colour, so a system colour stays symbolic in label_ and is
  // looked up again at each drawing.
  platform::Font drawn = label_.Font;
  drawn.color = DrawnColor(drawn.color, platform_);
  surface.ShowLabel(label_.Caption, drawn, label_.Bounds);
}

void SentenceDisplay::ShowNew(platform::LabelSurface& surface, std::string caption,
                              platform::Size area, base::RandomSource& random) {
  label_.Caption = std::move(caption);
  // Sizing comes first because the room for the random place depends on the new width and height.
  Fit(surface);
  const platform::Point place = PlaceLabel(random, {0, 0, area.width, area.height},
                                           {label_.Bounds.width, label_.Bounds.height});
  label_.Bounds.left = place.x;
  label_.Bounds.top = place.y;
  Show(surface);
}

}  // namespace jacassine::display
