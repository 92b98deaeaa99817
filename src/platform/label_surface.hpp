// Where the sentence label is drawn: the saver window, a monitor's cover, our window in a host.
#pragma once

#include <string_view>

#include "platform/font.hpp"
#include "platform/geometry.hpp"

namespace jacassine::platform {

class LabelSurface {
 public:
  virtual ~LabelSurface() = default;

  // Captions are Windows-1252; an implementation converts them for display. A font is drawn at
  // its PixelHeight; ShowLabel's colour is a plain 0x00BBGGRR (the core resolves system colours).
  // The size of `caption` drawn word-wrapped within `width` pixels in `font`, with "&" marking a
  // mnemonic ("&&" draws one "&"): the width of the widest line (more than `width` when a single
  // word is wider) and the height of all lines. Exactly what ShowLabel draws.
  virtual Size MeasureLabel(std::string_view caption, const Font& font, int width) = 0;
  // Draws the label: `caption` word-wrapped within `bounds` (client coordinates), in `font`, on
  // black, in place of the one drawn before.
  virtual void ShowLabel(std::string_view caption, const Font& font, Rect bounds) = 0;
};

// The timer of a window that shows sentences.
class IntervalTimer {
 public:
  virtual ~IntervalTimer() = default;
  // Starts the timer with a new interval, restarting its countdown; false when the system refuses
  // a timer. StopTimer stops it.
  virtual bool StartTimer(unsigned interval_ms) = 0;
  virtual void StopTimer() = 0;
};

}  // namespace jacassine::platform
