/*
 * Puts the path into a Windows-1252 message; the literal breaks after \xE9 because the "c" that
 * follows would count as another hex digit.
 */
#include "settings/write_error.hpp"

namespace jacassine::settings {

WriteError::WriteError(const std::string& path)
    : Error(
          "Ne peut \xE9"
          "crire dans " +
          path) {}

}  // namespace jacassine::settings
