// The saver's four settings and their INI file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jacassine::settings {

// Each key's value when the file, the key or a usable value is missing.
inline constexpr std::uint16_t kDefaultInterval = 4000;
inline constexpr std::int32_t kDefaultFontColor = 255;  // red
inline constexpr std::int32_t kDefaultFontSize = 20;
inline constexpr std::string_view kDefaultFontName = "Arial";

struct Settings {
  std::uint16_t Interval = kDefaultInterval;   // milliseconds between two sentences; keeps 16 bits
  std::int32_t FontColor = kDefaultFontColor;  // 0x00BBGGRR; negative: a system colour
  std::int32_t FontSize = kDefaultFontSize;    // points
  std::string FontName{kDefaultFontName};      // face, Windows-1252
};

// Reads the four keys from the INI file at `path` ("Tirage"/"Intervalle", "Police"/"couleur",
// "Police"/"taille", "Police"/"nom"), in that order. A missing file, key or unconvertible value
// gives that key's default; nothing is reported.
Settings LoadSettings(const std::string& path);

// The interval in whole seconds, as the dialog's number field holds it: 65 × 1000 ms is the most
// the 16-bit interval holds.
inline constexpr int kMinimumIntervalSeconds = 0;
inline constexpr int kMaximumIntervalSeconds = 65;

// The settings as the program runs them, in every mode: read from `path`, then the interval as the
// dialog's field leaves it, a second or more rounded down to whole seconds (at most
// kMaximumIntervalSeconds), less than a second kept (the field then shows 0).
Settings LoadRunSettings(const std::string& path);

// Writes the four keys in the same order. A key that cannot be written raises WriteError
// ("Ne peut écrire dans <path>"); the keys written before it stay written.
void SaveSettings(const Settings& settings, const std::string& path);

class IniStore;

// The same over any store (LoadSettings and SaveSettings use the platform's store for `path`).
Settings LoadSettingsFrom(IniStore& store);
void SaveSettingsTo(const Settings& settings, IniStore& store);

}  // namespace jacassine::settings
