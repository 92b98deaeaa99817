// Plain geometry in pixels, as the windowing system reports it.
//
// "Design" in a name (kSaverDesignBounds, kLabelDesignBounds, kTimerDesignInterval, the dialog's
// design table) means the value as the program was designed, the one in force before the settings
// apply: bounds in pixels at 96 dpi, scaled to the screen's dots per inch where they are used.
#pragma once

namespace jacassine::platform {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace jacassine::platform
