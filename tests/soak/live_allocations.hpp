// Counts the blocks that operator new has handed out and not yet taken back, for the whole
// process, so that a soak run can show it keeps nothing from one cycle to the next.
#pragma once

#include <cstddef>

namespace jacassine::testing {

std::size_t LiveAllocations() noexcept;

}  // namespace jacassine::testing
