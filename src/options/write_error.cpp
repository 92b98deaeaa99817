/*
 * Builds the error's text, its literal split so that \xE9 ends before the c.
 */
#include "options/write_error.hpp"

namespace jacassine::options {

WriteError::WriteError(const std::string& path) : Error("Ne peut \xE9" "crire dans " + path) {}

}  // namespace jacassine::options
