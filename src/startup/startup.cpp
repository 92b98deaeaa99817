/*
 * Takes a start from its raw command line to an exit status. The splitters make a list of
 * arguments, ChooseStartMode picks the mode from the first one and the environment's window, and
 * RunStartup builds the Application, then the mode's screen or dialog, and runs the loop. Hosted
 * starts take their own path: ChooseHost finds the window to draw in, and failures go out through
 * the platform's WriteError with status 1 instead of an error box.
 */
#include "startup/startup.hpp"

#include <memory>
#include <string>
#include <utility>

#include "app/application.hpp"
#include "app/file_locations.hpp"
#include "hosted/hosted_screen.hpp"
#include "saver/saver_screen.hpp"
#include "settings/settings.hpp"
#include "settings_dialog/settings_dialog.hpp"

namespace jacassine::startup {
namespace {

// The cast keeps accented bytes, negative where char is signed, from counting as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

// Quotes vanish without grouping: /p "12 34" gives three arguments, /p, 12 and 34. A lone pair of
// quotes gives none, since a quote does not start an argument.
std::vector<std::string> SplitArguments(std::string_view arguments) {
  std::vector<std::string> result;
  std::string current;
  bool in_argument = false;
  for (char c : arguments) {
    if (IsBlank(c)) {
      if (in_argument) result.push_back(std::move(current));
      // A moved-from string has no specified content, so it is emptied before the next argument.
      current.clear();
      in_argument = false;
    } else if (c != '"') {
      current += c;
      in_argument = true;
    }
  }
  // The last argument may have no blank after it to push it.
  if (in_argument) result.push_back(std::move(current));
  return result;
}

// Blanks inside quotes belong to the name: "C:\My Dir\a.scr" /s leaves /s. A quote left open takes
// the whole line and leaves nothing. The result is a view into the caller's text, which must
// outlive it.
std::string_view SkipProgramName(std::string_view command_line) {
  std::size_t i = 0;
  bool quoted = false;
  while (i < command_line.size() && (quoted || !IsBlank(command_line[i]))) {
    if (command_line[i] == '"') quoted = !quoted;
    ++i;
  }
  while (i < command_line.size() && IsBlank(command_line[i])) ++i;
  return command_line.substr(i);
}

// An argument holding blanks is split again here. With argc of 0 or 1 the list is empty.
std::vector<std::string> ArgumentsFromArgv(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    tail += argv[i];
    tail += ' ';
  }
  return SplitArguments(tail);
}

Mode ChooseMode(const std::vector<std::string>& arguments) {
  // The shell's Configure command starts a saver without arguments.
  if (arguments.empty()) return Mode::kConfig;
  std::string first = UpperAscii(arguments.front());
  if (first == "/S") return Mode::kSaver;
  // The shell's Settings button passes its own window after a colon: "/c:1234".
  if (first == "/C" || first.starts_with("/C:")) return Mode::kConfig;
  if (first == "/P" || first.starts_with("/P:")) return Mode::kHosted;
  if (first == "-WINDOW-ID" || first == "--WINDOW-ID" || first == "-ROOT" || first == "--ROOT") {
    return Mode::kHosted;
  }
  return Mode::kNone;
}

std::optional<std::uint64_t> ParseWindowId(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  unsigned base = 10;
  // The size test leaves a bare "0x" to the decimal reading, which then refuses its "x".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // Tested before multiplying, as the product would wrap silently. In decimal,
    // 1844674407370955161 may take a 5, giving the largest 64-bit value, but not a 6, for which
    // the limit drops to 1844674407370955160.
    if (value > (UINT64_MAX - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

HostChoice ChooseHost(const std::vector<std::string>& arguments,
                      std::optional<std::string_view> xscreensaver_window) {
  HostChoice choice;
  // Keeps the text even when it is no id, so that the error line can repeat it.
  auto name = [&](std::string_view text) {
    choice.named = std::string(text);
    if (std::optional<std::uint64_t> id = ParseWindowId(text)) {
      choice.window = platform::HostWindow{false, *id};
    }
  };
  const std::string first = arguments.empty() ? std::string() : UpperAscii(arguments.front());
  const std::string second = arguments.size() > 1 ? arguments[1] : std::string();
  if (first.starts_with("/P:")) {
    // Cut from the argument as typed, not its upper-cased copy: "/p:0x1F" names "0x1F", window 31.
    name(std::string_view(arguments.front()).substr(3));
  } else if (first == "/P" || first == "-WINDOW-ID" || first == "--WINDOW-ID") {
    // With no second argument the text is empty, which is no id, so the choice has no window.
    name(second);
  } else if (first == "-ROOT" || first == "--ROOT" || first.empty()) {
    // The environment's window comes before the root. With neither a switch nor that variable, the
    // choice stays empty.
    if (xscreensaver_window) {
      name(*xscreensaver_window);
    } else if (!first.empty()) {
      choice.window = platform::HostWindow{true, 0};
    }
  }
  return choice;
}

Mode ChooseStartMode(const std::vector<std::string>& arguments,
                     std::optional<std::string_view> xscreensaver_window) {
  // A screen saver daemon or a locker starts its module with the window in the environment.
  if (arguments.empty() && xscreensaver_window) return Mode::kHosted;
  return ChooseMode(arguments);
}

namespace {

// The text that named a host, as an error line repeats it: a long one is cut, and says so.
std::string EchoedName(std::string_view named) {
  // A name of exactly 64 bytes is kept whole; one of 100 shows its first 64 and then its full
  // length.
  if (named.size() <= kEchoedNameBytes) return std::string(named);
  return std::string(named.substr(0, kEchoedNameBytes)) + "... (coup\xE9, " +
         std::to_string(named.size()) + " octets)";
}

// The settings as the program runs them, from the file of this build's rule.
settings::Settings RunSettings(const std::string& executable_path) {
  return settings::LoadRunSettings(app::SettingsFile(executable_path));
}

int RunHosted(platform::Platform& platform, const HostChoice& host, base::RandomSource& random) {
  app::Application application(platform);
  // The name goes straight after the reason, so a reason that expects one ends in a colon and a
  // space.
  auto fail = [&](std::string_view why) {
    platform.WriteError(application.Title() + ": " + std::string(why) + EchoedName(host.named));
    return 1;
  };
  if (!host.window) return fail("identifiant de fen\xEAtre incorrect : ");
  const std::string& executable = application.ExecutablePath();
  hosted::HostedScreen screen(application, *host.window, RunSettings(executable),
                              app::GrammarFile(executable), random);
  // ChooseHost gives the root window no name, so that message has no colon and nothing is added to
  // it.
  if (!screen.HasWindow())
    return fail(host.window->root ? "pas de fen\xEAtre racine" : "fen\xEAtre introuvable : ");
  application.Run();
  return 0;
}

}  // namespace

int RunStartup(platform::Platform& platform, const std::vector<std::string>& arguments,
               base::RandomSource& random, std::optional<std::string_view> xscreensaver_window) {
  // A running saver is recalled whatever the command line asks for.
  if (platform.RecallRunningSaver()) return 0;
  const Mode mode = ChooseStartMode(arguments, xscreensaver_window);
  // An unknown switch ends quietly, before an Application exists.
  if (mode == Mode::kNone) return 0;
  if (mode == Mode::kHosted) {
    return RunHosted(platform, ChooseHost(arguments, xscreensaver_window), random);
  }

  app::Application application(platform);
  const std::string& executable = application.ExecutablePath();
  settings::Settings settings;
  // Loading under Guard means that a settings file that fails shows its error and the run goes on
  // with default-constructed settings.
  application.Guard([&] { settings = RunSettings(executable); });
  try {
    if (mode == Mode::kSaver) {
      saver::SaverScreen screen(application, std::move(settings), app::GrammarFile(executable),
                                random);
      // The screen lives in this block, so it is destroyed when the loop ends, before the
      // application it refers to.
      application.Run();
    } else {
      settings_dialog::SettingsDialog dialog(application, std::move(settings));
      dialog.OpenWindow();
      application.Run();
    }
  } catch (const platform::WindowError& error) {
    // Without its window the program cannot go on: the error is shown, and the status says so.
    application.ShowException(error.what());
    // Unwinding has already destroyed the screen or dialog; the application, declared outside the
    // try, is still there to show the box.
    return kWindowErrorStatus;
  }
  return 0;
}

int RunStartup(platform::Platform& platform, const std::vector<std::string>& arguments,
               std::optional<std::string_view> xscreensaver_window) {
  // Stays alive on this frame until the loop has ended, as the run draws from it by reference.
  base::Prng random;
  return RunStartup(platform, arguments, random, xscreensaver_window);
}

}  // namespace jacassine::startup
