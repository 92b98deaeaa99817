// The error a settings file that cannot be written raises.
#pragma once

#include <string>

#include <stdexcept>

namespace jacassine::settings {

// "Ne peut écrire dans <path>", with the settings file's full path.
class WriteError : public std::runtime_error {
 public:
  explicit WriteError(const std::string& path);
};

}  // namespace jacassine::settings
