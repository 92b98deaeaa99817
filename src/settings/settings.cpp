/*
 * Maps the Settings structure to and from INI keys through an IniStore. The functions that take a
 * path open the platform's store and pass it to the ones that take a store, which hold the key
 * names. Loading replaces unusable values by defaults without reporting them, while a failed save
 * throws from the store.
 */
#include "settings/settings.hpp"

#include <algorithm>

#include "settings/ini_file.hpp"
#include "settings/ini_store.hpp"
#include "settings/integer_text.hpp"
#include "settings/profile_ini.hpp"

namespace jacassine::settings {
namespace {

std::int32_t ReadInteger(IniStore& store, const char* section, const char* key,
                         std::int32_t fallback) {
  return ParseInteger(store.ReadString(section, key, "")).value_or(fallback);
}

// The key's value when it is within [minimum, maximum], else `fallback`.
int ReadWithin(IniStore& store, const char* section, const char* key, int minimum, int maximum,
               int fallback) {
  // An unconvertible value arrives here as `fallback` already, so both kinds of bad value end the
  // same way.
  const std::int32_t value = ReadInteger(store, section, key, fallback);
  return value >= minimum && value <= maximum ? value : fallback;
}

}  // namespace

// Constructing either store only keeps the path; the file is first touched by a read or a write.
std::unique_ptr<IniStore> OpenSettingsStore(const std::string& path) {
#ifdef _WIN32
  return std::make_unique<ProfileIni>(path);
#else
  return std::make_unique<IniFile>(path);
#endif
}

Settings LoadSettingsFrom(IniStore& store) {
  const Settings defaults;
  Settings settings;
  // The cast keeps the low 16 bits: 70000 in the file becomes 4464, and -1 becomes 65535.
  settings.Interval =
      static_cast<std::uint16_t>(ReadInteger(store, "Tirage", "Intervalle", defaults.Interval));
  settings.FontColor = ReadInteger(store, "Police", "couleur", defaults.FontColor);
  settings.FontSize = ReadInteger(store, "Police", "taille", defaults.FontSize);
  settings.FontName = store.ReadString("Police", "nom", defaults.FontName);
  settings.Idle.On = ReadWithin(store, "Veille", "actif", 0, 1, defaults.Idle.On) == 1;
  settings.Idle.Minutes = ReadWithin(store, "Veille", "minutes", kMinimumIdleMinutes,
                                     kMaximumIdleMinutes, defaults.Idle.Minutes);
  return settings;
}

void SaveSettingsTo(const Settings& settings, IniStore& store, SavedKeys keys) {
  std::vector<IniEntry> entries = {
      {"Tirage", "Intervalle", std::to_string(settings.Interval)},
      {"Police", "couleur", std::to_string(settings.FontColor)},
      {"Police", "taille", std::to_string(settings.FontSize)},
      {"Police", "nom", settings.FontName},
  };
  // With kFour the "Veille" keys are not passed to the store, so those already in the file stay as
  // they are.
  if (keys == SavedKeys::kWithIdleStart) {
    entries.push_back({"Veille", "actif", settings.Idle.On ? "1" : "0"});
    entries.push_back({"Veille", "minutes", std::to_string(settings.Idle.Minutes)});
  }
  store.WriteStrings(entries);
}

Settings LoadSettings(const std::string& path) {
  return LoadSettingsFrom(*OpenSettingsStore(path));
}

Settings LoadRunSettings(const std::string& path) {
  Settings settings = LoadSettings(path);
  // Integer division rounds down: 4700 gives 4 and so 4000 ms. The largest interval, 65535, gives
  // 65, and 65000 still fits in 16 bits.
  const int seconds =
      std::clamp(settings.Interval / 1000, kMinimumIntervalSeconds, kMaximumIntervalSeconds);
  // Zero means less than a second: 700 stays 700 instead of becoming 0.
  if (seconds != 0) settings.Interval = static_cast<std::uint16_t>(seconds * 1000);
  return settings;
}

void SaveSettings(const Settings& settings, const std::string& path, SavedKeys keys) {
  SaveSettingsTo(settings, *OpenSettingsStore(path), keys);
}

}  // namespace jacassine::settings
