/*
 * Holds the process's one saver class name in a function-local static, set to the default on first
 * use.
 */
#include "frontends/win32/saver_class_name.hpp"

#include <utility>

#include "platform/messages.hpp"

namespace jacassine::platform::win32 {
namespace {

std::string& ChosenName() {
  static std::string name = kSaverClassName;
  return name;
}

}  // namespace

// The pointer is good only until the name is next set.
const char* SaverClassName() noexcept { return ChosenName().c_str(); }

void SetSaverClassName(std::string name) { ChosenName() = std::move(name); }

}  // namespace jacassine::platform::win32
