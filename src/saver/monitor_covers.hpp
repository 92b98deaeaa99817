// The monitors as the saver last saw them, with a cover window on each one but the primary, which
// the saver window itself covers.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/monitors.hpp"
#include "platform/platform.hpp"

namespace jacassine::saver {

class MonitorCovers {
 public:
  explicit MonitorCovers(platform::Platform& platform) : platform_(platform) {}

  // Asks the platform for the monitors again: a new monitor gets its cover, a gone one's cover is
  // closed, one that stays keeps its cover. Returns whether the primary monitor changed.
  bool Update();

  // The monitors known at the last update, the primary one first (empty before the first).
  std::size_t Count() const noexcept { return entries_.size(); }
  const platform::Monitor& At(std::size_t index) const { return entries_.at(index).monitor; }
  // The cover of the monitor with these bounds; null when no cover is there (any more).
  platform::CoverWindow* CoverAt(const platform::Rect& bounds) const;

 private:
  struct Entry {
    platform::Monitor monitor;
    std::unique_ptr<platform::CoverWindow> cover;
  };

  platform::Platform& platform_;
  std::vector<Entry> entries_;
};

}  // namespace jacassine::saver
