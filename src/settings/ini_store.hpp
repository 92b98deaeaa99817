// Where the settings are kept: an INI file read and written one key at a time.
#pragma once

#include <memory>
#include <string>

namespace jacassine::settings {

class IniStore {
 public:
  virtual ~IniStore() = default;

  // The value of `key` in `section`, or `fallback` when the file, the section or the key is
  // missing. Each call opens the file and releases it before returning.
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& fallback) = 0;

  // Sets one key, creating the file or the section when missing. Raises WriteError when the file
  // cannot be written; the file is then as it was before the call.
  virtual void WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
};

// The store the saver uses for the file at `path`: the system's private-profile functions on
// Windows, IniFile elsewhere.
std::unique_ptr<IniStore> OpenSettingsStore(const std::string& path);

}  // namespace jacassine::settings
