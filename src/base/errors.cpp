/*
 * Builds each message when the error is constructed; ListIndexError also keeps the index as a
 * number.
 */
#include "base/errors.hpp"

namespace jacassine::base {

FileOpenError::FileOpenError(const std::string& path)
    : Error("Ne peut ouvrir le fichier " + path) {}

ListIndexError::ListIndexError(std::size_t index)
    : Error("Index de liste hors limites (" + std::to_string(index) + ")"), index_(index) {}

}  // namespace jacassine::base
