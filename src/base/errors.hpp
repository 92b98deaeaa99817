// The errors the program shows in its error box. Messages are the system's own French texts, in
// Windows-1252.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace jacassine::base {

// Base of every error the program shows in its error box (the grammar's below, the settings
// file's WriteError, the platform's WindowError).
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be opened or read: "Ne peut ouvrir le fichier <path>".
class FileOpenError : public Error {
 public:
  explicit FileOpenError(const std::string& path);
};

// A line index outside the grammar list: "Index de liste hors limites (<index>)".
class ListIndexError : public Error {
 public:
  explicit ListIndexError(std::size_t index);
  std::size_t index() const noexcept { return index_; }

 private:
  std::size_t index_;
};

}  // namespace jacassine::base
