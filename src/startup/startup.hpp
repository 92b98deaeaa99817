// Program entry: the command line, the single-instance handshake and the mode's windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generator/random.hpp"
#include "platform/platform.hpp"

namespace jacassine::startup {

enum class Mode { kNone, kSaver, kConfig };

// The arguments of a command line's tail (the program name left out): split at every byte up to
// 0x20, double quotes dropped.
std::vector<std::string> SplitArguments(std::string_view arguments);

// A full Windows command line without its program name: the first word, quoted or not, and the
// blanks after it.
std::string_view SkipProgramName(std::string_view command_line);

// argv[1..] as SplitArguments would split them joined with spaces (argv[0] is the program).
std::vector<std::string> ArgumentsFromArgv(int argc, const char* const* argv);

// The mode the first argument asks for (upper-cased a to z only): "/S" the saver, "/C" the
// configuration dialog. The shell also configures a saver with no argument or with "/C:<window>";
// both open the dialog. Anything else ("/P <window>", "/S:1", ...) selects nothing.
Mode ChooseMode(const std::vector<std::string>& arguments);

// The exit status when a window cannot be created (after the error box); 0 otherwise.
inline constexpr int kWindowErrorStatus = 1;

// The whole program over a platform: recall a running saver and end, or create the mode's windows,
// run the loop and destroy them, the last created first. Returns the exit status.
int RunStartup(platform::Platform& platform, const std::vector<std::string>& arguments);
// The same with the saver's random source given (tests script it; the above uses a Prng).
int RunStartup(platform::Platform& platform, const std::vector<std::string>& arguments,
               RandomSource& random);

}  // namespace jacassine::startup
