// The settings file through the Windows private-profile functions, the way Windows programs have
// always read and written their INI files.
#pragma once

#ifdef _WIN32

#include <string>

#include "settings/ini_store.hpp"

namespace jacassine::settings {

class ProfileIni : public IniStore {
 public:
  explicit ProfileIni(std::string path) : path_(std::move(path)) {}

  // Through a 1024-byte buffer: values longer than 1023 characters come back cut.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) override;
  // The profile functions write one key at a time, in place: they write here into a copy of the
  // file beside it, which then replaces the file at once (file_replace.hpp). The file keeps the
  // format the system gives it (its encoding, its lines), whole or as it was.
  void WriteStrings(const std::vector<IniEntry>& entries) override;

 private:
  std::string path_;
};

}  // namespace jacassine::settings

#endif
