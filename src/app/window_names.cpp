/*
 * Keeps the class name in one process-wide string; setting a new name can invalidate pointers
 * SaverClassName returned earlier.
 */
#include "app/window_names.hpp"

#include <utility>

namespace jacassine::app {
namespace {

std::string& ChosenName() {
  static std::string name = kSaverClassName;
  return name;
}

}  // namespace

const char* SaverClassName() noexcept { return ChosenName().c_str(); }

void SetSaverClassName(std::string name) { ChosenName() = std::move(name); }

}  // namespace jacassine::app
