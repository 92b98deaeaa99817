// The saver's four settings and their INI file.
#pragma once

#include <cstdint>
#include <string>

namespace jacassine::settings {

struct Settings {
  std::uint16_t Interval = 4000;  // milliseconds between two sentences; keeps only 16 bits
  std::int32_t FontColor = 255;   // 0x00BBGGRR
  std::int32_t FontSize = 20;     // points
  std::string FontName = "Arial"; // face, Windows-1252
};

// Reads the four keys from the INI file at `path` ("Tirage"/"Intervalle", "Police"/"couleur",
// "Police"/"taille", "Police"/"nom"), in that order. A missing file, key or unconvertible value
// gives that key's default; nothing is reported.
Settings LoadSettings(const std::string& path);

// Writes the four keys in the same order. A key that cannot be written raises WriteError
// ("Ne peut écrire dans <path>"); the keys written before it stay written.
void SaveSettings(const Settings& settings, const std::string& path);

class IniStore;

// The same over any store (LoadSettings and SaveSettings use the platform's store for `path`).
Settings LoadSettingsFrom(IniStore& store);
void SaveSettingsTo(const Settings& settings, IniStore& store);

}  // namespace jacassine::settings
