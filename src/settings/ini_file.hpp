// Our own INI file, read and edited as the Windows private-profile functions do (see ini_text.hpp).
// The saver's store everywhere but Windows; on Windows only the tests use it, as the oracle the
// profile API is compared with (tests/settings).
#pragma once

#include <optional>
#include <string>

#include "settings/ini_store.hpp"

namespace jacassine::settings {

class IniFile : public IniStore {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  // A file that cannot be read (a folder, no permission) reads like a missing one. The file is
  // read whole by the first call and its text kept for the others, so that the keys one store
  // reads all come from one version of the file, even while another program saves it.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) override;

  // The file is read once, edited key by key as the profile functions edit it (ini_text.hpp), and
  // replaced at once (file_replace.hpp), so that a crash or a full disk never leaves it truncated.
  // Something that is there but cannot be read, a read-only file, or a UTF-16 file (byte order
  // mark FF FE, which this class does not read), raises WriteError and is left untouched.
  void WriteStrings(const std::vector<IniEntry>& entries) override;

 private:
  std::string path_;
  std::optional<std::optional<std::string>> read_;  // the text as first read (none: unreadable)
};

}  // namespace jacassine::settings
