/*
 * Reads when the idle watcher should act, from the settings file or from the command line. Neither
 * parser throws for a malformed value: it fills the result's error, which callers must check
 * before using the other fields.
 */
#include "idle/idle_setting.hpp"

#include <cstdint>

#include "settings/ini_store.hpp"
#include "settings/integer_text.hpp"

namespace jacassine::idle {
namespace {

const std::string kSection = "Veille";

std::string Malformed(const std::string& key, const std::string& value, std::string_view expected) {
  return "[" + kSection + "] " + key + "=" + value + " : " + std::string(expected);
}

}  // namespace

IdleSetting ReadIdleSetting(settings::IniStore& store) {
  IdleSetting setting;
  const std::string on = store.ReadString(kSection, "actif", "0");
  const std::optional<std::int32_t> on_value = settings::ParseInteger(on);
  if (!on_value || (*on_value != 0 && *on_value != 1)) {
    setting.error = Malformed("actif", on, "0 ou 1");
    return setting;
  }
  // Set before the minutes are read, so a bad minutes value returns an error with the switch as
  // read. The minutes are checked even when the switch is 0.
  setting.on = *on_value == 1;
  const std::string minutes =
      store.ReadString(kSection, "minutes", std::to_string(kDefaultIdleMinutes));
  const std::optional<std::int32_t> value = settings::ParseInteger(minutes);
  if (!value || *value < kMinimumIdleMinutes || *value > kMaximumIdleMinutes) {
    setting.error = Malformed("minutes", minutes, "un nombre entier de minutes, de 1 \xE0 1440");
    return setting;
  }
  setting.timeout = std::chrono::minutes(*value);
  return setting;
}

bool IsIdleCommand(const std::vector<std::string>& arguments) {
  return !arguments.empty() && arguments.front() == "--idle";
}

// Expects arguments that IsIdleCommand accepted, so the first one is not examined again.
IdleCommand ParseIdleCommand(const std::vector<std::string>& arguments) {
  IdleCommand command;
  if (arguments.size() == 1) return command;
  const std::string usage = "usage : jacassine --idle [SECONDES], de 1 \xE0 86400 secondes";
  if (arguments.size() > 2) {
    command.error = usage;
    return command;
  }
  // Decimal digits only, as a script writes a number of seconds.
  const std::string& text = arguments[1];
  long seconds = 0;
  // Six digits are enough for 86400 and keep stol within range; 0000060 is refused for its length.
  bool digits = !text.empty() && text.size() <= 6;
  for (char c : text) {
    if (c < '0' || c > '9') digits = false;
  }
  if (digits) seconds = std::stol(text);
  if (!digits || seconds < 1 || seconds > kMaximumIdleSeconds) {
    // The literal is split because the e after \xE9 would be read as another hex digit.
    command.error =
        "dur\xE9"
        "e d'inactivit\xE9 incorrecte : " +
        text + " ; " + usage;
    return command;
  }
  command.timeout = std::chrono::seconds(seconds);
  return command;
}

}  // namespace jacassine::idle
