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

void ProfileIni::WriteStrings(const std::vector<IniEntry>& entries) {
  const bool exists = GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
  const bool replaced = ReplaceFileBy(path_, [&](const std::string& copy) {
    if (exists && !CopyFileA(path_.c_str(), copy.c_str(), TRUE)) return false;
    for (const IniEntry& entry : entries) {
      if (!WritePrivateProfileStringA(entry.section.c_str(), entry.key.c_str(), entry.value.c_str(),
                                      copy.c_str()))
        return false;
    }
    // All null: the documented way to have anything the system holds back written to the disk.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());
    return true;
  });
  if (!replaced) throw WriteError(path_);
}

}  // namespace jacassine::settings
