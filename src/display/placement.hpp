// Where a new sentence lands: a random place inside an area, the same draws wherever the area is.
#pragma once

#include <cstddef>

#include "base/random.hpp"
#include "platform/geometry.hpp"

namespace jacassine::display {

// The label's top-left corner for a label of `label` size wholly inside `area`: the top is drawn
// first, then the left, each over the room the label leaves on that axis. A label larger than the
// area on an axis goes to the area's edge on that axis (a draw over no room gives 0).
platform::Point PlaceLabel(base::RandomSource& random, const platform::Rect& area,
                           platform::Size label);

// The monitor a new sentence goes to, out of `monitors`: a draw over them when there are several,
// the only one (0) with no draw otherwise, so that one monitor draws as a single screen does.
std::size_t ChooseMonitor(base::RandomSource& random, std::size_t monitors);

}  // namespace jacassine::display
