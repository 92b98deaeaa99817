/*
 * Picks a random position for a label inside an area.
 */
#include "saver/placement.hpp"

namespace jacassine::saver {

platform::Point PlaceLabel(RandomSource& random, const platform::Rect& area, platform::Size label) {
  // Top takes the first draw; swapping the two changes a seeded run's positions.
  int top = random.Random(area.height - label.height);
  int left = random.Random(area.width - label.width);
  return {area.left + left, area.top + top};
}

}  // namespace jacassine::saver
