#include "saver/monitor_covers.hpp"

#include <algorithm>

namespace jacassine::saver {

bool MonitorCovers::Update() {
  std::vector<platform::Monitor> monitors = platform_.Monitors();
  const bool primary_changed =
      !entries_.empty() &&
      (monitors.empty() || monitors.front().bounds != entries_.front().monitor.bounds);
  std::vector<Entry> old = std::move(entries_);
  entries_.clear();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    Entry entry{monitors[i], nullptr};
    if (i > 0) {
      // A monitor that stays where it was keeps its window.
      auto same = std::find_if(old.begin(), old.end(), [&](const Entry& e) {
        return e.cover && e.monitor.bounds == monitors[i].bounds;
      });
      if (same != old.end()) {
        entry.cover = std::move(same->cover);
      } else {
        entry.cover = platform_.CreateCoverWindow(monitors[i]);
      }
    }
    entries_.push_back(std::move(entry));
  }
  // The covers left in `old` belong to monitors that went: they close here.
  return primary_changed;
}

platform::CoverWindow* MonitorCovers::CoverAt(const platform::Rect& bounds) const {
  for (const Entry& entry : entries_) {
    if (entry.cover && entry.monitor.bounds == bounds) return entry.cover.get();
  }
  return nullptr;
}

}  // namespace jacassine::saver
