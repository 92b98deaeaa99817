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

}  // namespace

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
  settings.Interval =
      static_cast<std::uint16_t>(ReadInteger(store, "Tirage", "Intervalle", defaults.Interval));
  settings.FontColor = ReadInteger(store, "Police", "couleur", defaults.FontColor);
  settings.FontSize = ReadInteger(store, "Police", "taille", defaults.FontSize);
  settings.FontName = store.ReadString("Police", "nom", defaults.FontName);
  return settings;
}

void SaveSettingsTo(const Settings& settings, IniStore& store) {
  store.WriteString("Tirage", "Intervalle", std::to_string(settings.Interval));
  store.WriteString("Police", "couleur", std::to_string(settings.FontColor));
  store.WriteString("Police", "taille", std::to_string(settings.FontSize));
  store.WriteString("Police", "nom", settings.FontName);
}

Settings LoadSettings(const std::string& path) {
  return LoadSettingsFrom(*OpenSettingsStore(path));
}

Settings LoadRunSettings(const std::string& path) {
  Settings settings = LoadSettings(path);
  const int seconds =
      std::clamp(settings.Interval / 1000, kMinimumIntervalSeconds, kMaximumIntervalSeconds);
  if (seconds != 0) settings.Interval = static_cast<std::uint16_t>(seconds * 1000);
  return settings;
}

void SaveSettings(const Settings& settings, const std::string& path) {
  SaveSettingsTo(settings, *OpenSettingsStore(path));
}

}  // namespace jacassine::settings
