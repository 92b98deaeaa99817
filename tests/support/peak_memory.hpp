// The process's peak resident memory, for tests and soak runs that check that memory stays bounded.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace jacassine::testing {

// A field of /proc/self/status in kB ("VmHWM" the peak, "VmRSS" now); 0 where there is none.
inline std::size_t ProcStatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, field.size() + 1, field + ":") == 0)
      return std::stoul(line.substr(field.size() + 1));
  }
  return 0;
}

}  // namespace jacassine::testing
