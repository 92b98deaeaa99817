// The INI stores the tests run against: our IniFile everywhere, and on Windows also the system's
// private-profile functions, so both can be held to the same expectations.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "settings/ini_file.hpp"
#include "settings/profile_ini.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace jacassine::testing {

enum class Store { kIniFile, kProfile };

inline std::vector<Store> AllStores() {
#ifdef _WIN32
  return {Store::kIniFile, Store::kProfile};
#else
  return {Store::kIniFile};
#endif
}

inline std::string StoreName(Store store) {
  return store == Store::kIniFile ? "IniFile" : "Profile";
}

// Names the store in test listings, in place of its bytes.
inline void PrintTo(Store store, std::ostream* out) { *out << StoreName(store); }

inline std::unique_ptr<settings::IniStore> MakeStore(Store store, const std::string& path) {
#ifdef _WIN32
  if (store == Store::kProfile) return std::make_unique<settings::ProfileIni>(path);
#endif
  (void)store;
  return std::make_unique<settings::IniFile>(path);
}

// Wine's private-profile functions differ from Windows' on a few points, which the tests name.
inline bool RunningUnderWine() {
#ifdef _WIN32
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
  return false;
#endif
}

}  // namespace jacassine::testing
