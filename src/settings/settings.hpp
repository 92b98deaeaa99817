// The saver's four settings, the Linux program's idle start, and their INI file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_store.hpp"

namespace jacassine::settings {

// Each key's value when the file, the key or a usable value is missing.
inline constexpr std::uint16_t kDefaultInterval = 4000;
inline constexpr std::int32_t kDefaultFontColor = 255;  // red
inline constexpr std::int32_t kDefaultFontSize = 20;
inline constexpr std::string_view kDefaultFontName = "Arial";

// Starting the saver after a time without input, section "Veille": on Linux only, where no system
// does it (a watcher, `jacassine --idle`, follows these keys). The Windows program never writes
// them. "actif" is 1 (on) or 0; "minutes" a whole number of minutes within the limits below.
inline constexpr int kDefaultIdleMinutes = 10;
inline constexpr int kMinimumIdleMinutes = 1;
inline constexpr int kMaximumIdleMinutes = 1440;  // a day

struct IdleStart {
  bool On = false;
  int Minutes = kDefaultIdleMinutes;
};

struct Settings {
  std::uint16_t Interval = kDefaultInterval;   // milliseconds between two sentences; keeps 16 bits
  std::int32_t FontColor = kDefaultFontColor;  // 0x00BBGGRR; negative: a system colour
  std::int32_t FontSize = kDefaultFontSize;    // points
  std::string FontName{kDefaultFontName};      // face, Windows-1252
  IdleStart Idle;                              // read everywhere, used and saved on Linux only
};

// Reads the four keys from the INI file at `path` ("Tirage"/"Intervalle", "Police"/"couleur",
// "Police"/"taille", "Police"/"nom"), in that order, then "Veille"/"actif" and "Veille"/"minutes".
// A missing file, key or unconvertible value gives that key's default, and so does an "actif"
// other than 0 or 1 and a "minutes" out of its limits; nothing is reported.
Settings LoadSettings(const std::string& path);

// The interval in whole seconds, as the dialog's number field holds it: 65 × 1000 ms is the most
// the 16-bit interval holds.
inline constexpr int kMinimumIntervalSeconds = 0;
inline constexpr int kMaximumIntervalSeconds = 65;

// The settings as the program runs them, in every mode: read from `path`, then the interval as the
// dialog's field leaves it, a second or more rounded down to whole seconds (at most
// kMaximumIntervalSeconds), less than a second kept (the field then shows 0).
Settings LoadRunSettings(const std::string& path);

// Which keys a save writes: the four, or the four and the idle start.
enum class SavedKeys { kFour, kWithIdleStart };

// Writes the keys in the same order, as one replacement of the file (see IniStore::WriteStrings):
// the file then holds all of them, or, when it cannot be written, raises WriteError
// ("Ne peut écrire dans <path>") and is as it was. Other sections, keys and comments stay.
void SaveSettings(const Settings& settings, const std::string& path,
                  SavedKeys keys = SavedKeys::kFour);

// The same over any store (LoadSettings and SaveSettings use the platform's store for `path`).
Settings LoadSettingsFrom(IniStore& store);
void SaveSettingsTo(const Settings& settings, IniStore& store, SavedKeys keys = SavedKeys::kFour);

}  // namespace jacassine::settings
