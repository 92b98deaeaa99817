// The idle watcher's setting, in a section of the settings file that the Windows program does not
// read ("Veille": "actif" 0 or 1, "minutes" a whole number of minutes), and its command line.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jacassine::settings {
class IniStore;
}

namespace jacassine::idle {

inline constexpr int kDefaultIdleMinutes = 10;
inline constexpr int kMinimumIdleMinutes = 1;
inline constexpr int kMaximumIdleMinutes = 1440;
// A time given on the command line: a second to a day.
inline constexpr int kMaximumIdleSeconds = 86400;

// The setting as read: off, on after `timeout`, or a value that is neither (`error` names the key,
// its text and what it may be, in Windows-1252 like every message of the core).
struct IdleSetting {
  bool on = false;
  std::chrono::milliseconds timeout{std::chrono::minutes(kDefaultIdleMinutes)};
  std::string error;
};

// Reads "Veille"/"actif" (missing: off) and "Veille"/"minutes" (missing: kDefaultIdleMinutes),
// integers as the other keys are written (settings/integer_text.hpp).
IdleSetting ReadIdleSetting(settings::IniStore& store);

// The command line of a watcher: "--idle" alone (the setting's time) or "--idle SECONDS".
struct IdleCommand {
  // Set when the second argument gave the time.
  std::optional<std::chrono::milliseconds> timeout;
  // A usage error, or empty.
  std::string error;
};
// True when the first argument asks for the watcher.
bool IsIdleCommand(const std::vector<std::string>& arguments);
IdleCommand ParseIdleCommand(const std::vector<std::string>& arguments);

}  // namespace jacassine::idle
