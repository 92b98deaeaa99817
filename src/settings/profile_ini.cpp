#include "settings/profile_ini.hpp"

#include <windows.h>

#include "settings/file_replace.hpp"
#include "settings/write_error.hpp"

namespace jacassine::settings {

std::string ProfileIni::ReadString(const std::string& section, const std::string& key,
                                   const std::string& fallback) {
  // A file over the limit reads like a missing one, as IniFile reads it.
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExA(path_.c_str(), GetFileExInfoStandard, &data) &&
      ((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) >
          kMaxSettingsFileBytes)
    return fallback;
  char buffer[1024];
  DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer,
                                          sizeof buffer, path_.c_str());
  return std::string(buffer, length);
}

void ProfileIni::WriteString(const std::string& section, const std::string& key,
                             const std::string& value) {
  if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path_.c_str()))
    throw WriteError(path_);
}

}  // namespace jacassine::settings
