// The error a settings file that cannot be written raises.
#pragma once

#include <string>

#include "generator/errors.hpp"

namespace jacassine::options {

// "Ne peut écrire dans <path>", with the settings file's full path.
class WriteError : public Error {
 public:
  explicit WriteError(const std::string& path);
};

}  // namespace jacassine::options
