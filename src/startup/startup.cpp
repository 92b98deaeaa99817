#include "startup/startup.hpp"

#include <memory>

#include "app/application.hpp"
#include "settings_dialog/settings_dialog.hpp"
#include "settings/settings.hpp"
#include "saver/saver_screen.hpp"

namespace jacassine::startup {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view arguments) {
  std::vector<std::string> result;
  std::string current;
  bool in_argument = false;
  for (char c : arguments) {
    if (IsBlank(c)) {
      if (in_argument) result.push_back(std::move(current));
      current.clear();
      in_argument = false;
    } else if (c != '"') {
      current += c;
      in_argument = true;
    }
  }
  if (in_argument) result.push_back(std::move(current));
  return result;
}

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
  return Mode::kNone;
}

int RunStartup(platform::Platform& platform, const std::vector<std::string>& arguments,
               RandomSource& random) {
  // A running saver is recalled whatever the command line asks for.
  if (platform.RecallRunningSaver()) return 0;
  Mode mode = ChooseMode(arguments);
  if (mode == Mode::kNone) return 0;

  app::Application application(platform);
  settings::Settings settings;
  try {
    if (mode == Mode::kSaver) {
      // The saver screen first, as the main window; the dialog only loads the settings, and
      // makes no window.
      auto screen = std::make_unique<saver::SaverScreen>(application, settings, random);
      auto dialog = std::make_unique<dialog::SettingsDialog>(application, settings);
      application.Run();
      dialog.reset();
      screen.reset();
    } else {
      dialog::SettingsDialog dialog(application, settings);
      dialog.OpenWindow();
      application.Run();
    }
  } catch (const platform::WindowError& error) {
    // Without its window the program cannot go on: the error is shown, and the status says so.
    application.ShowException(error.what());
    return kWindowErrorStatus;
  }
  return 0;
}

int RunStartup(platform::Platform& platform, const std::vector<std::string>& arguments) {
  Prng random;
  return RunStartup(platform, arguments, random);
}

}  // namespace jacassine::startup
