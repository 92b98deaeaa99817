// Where the settings are kept: an INI file read one key at a time and written all at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace jacassine::settings {

// One key to write, and its new value.
struct IniEntry {
  std::string section;
  std::string key;
  std::string value;
};

class IniStore {
 public:
  virtual ~IniStore() = default;

  // The value of `key` in `section`, or `fallback` when the file, the section or the key is
  // missing. The file is open only during a call.
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& fallback) = 0;

  // Sets every key of `entries`, in their order, creating the file or a section when missing, as
  // one replacement of the file: every other section, key and line stays, and the file holds all
  // of the new values or, when it cannot be written (WriteError), is as it was before the call.
  // Two writers at once leave the values of one of them, whole.
  virtual void WriteStrings(const std::vector<IniEntry>& entries) = 0;

  // One key, as WriteStrings writes it.
  void WriteString(const std::string& section, const std::string& key, const std::string& value) {
    WriteStrings({{section, key, value}});
  }
};

// The store the saver uses for the file at `path`: the system's private-profile functions on
// Windows, IniFile elsewhere.
std::unique_ptr<IniStore> OpenSettingsStore(const std::string& path);

}  // namespace jacassine::settings
