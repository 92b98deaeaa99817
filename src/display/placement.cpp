/*
 * Turns random draws into a label position or a monitor index; changing the order of draws would
 * change what a seed reproduces.
 */
#include "display/placement.hpp"

namespace jacassine::display {

platform::Point PlaceLabel(base::RandomSource& random, const platform::Rect& area,
                           platform::Size label) {
  int top = random.Random(area.height - label.height);
  // An area 800 wide and a label 200 wide give 0 to 599.
  int left = random.Random(area.width - label.width);
  return {area.left + left, area.top + top};
}

std::size_t ChooseMonitor(base::RandomSource& random, std::size_t monitors) {
  if (monitors <= 1) return 0;
  return static_cast<std::size_t>(random.Random(static_cast<int>(monitors)));
}

}  // namespace jacassine::display
