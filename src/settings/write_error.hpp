// The error a settings file that cannot be written raises.
#pragma once

#include <string>

#include "base/errors.hpp"

namespace jacassine::settings {

// "Ne peut écrire dans <path>", with the settings file's full path.
class WriteError : public base::Error {
 public:
  explicit WriteError(const std::string& path);
};

}  // namespace jacassine::settings
