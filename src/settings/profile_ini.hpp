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
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;

 private:
  std::string path_;
};

}  // namespace jacassine::settings

#endif
