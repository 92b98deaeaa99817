// The guard every event handler of the core runs under.
#pragma once

#include <exception>
#include <string_view>

namespace jacassine::app {

// Runs `handler`; the message of an error it raises goes to `report` instead of leaving it.
template <class Handler, class Report>
void RunGuarded(Handler&& handler, Report&& report) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    report(std::string_view(error.what()));
  }
}

}  // namespace jacassine::app
