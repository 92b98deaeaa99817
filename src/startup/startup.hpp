// Program entry: the command line, the single-instance handshake and the mode's windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.hpp"
#include "platform/platform.hpp"

namespace jacassine::startup {

enum class Mode { kNone, kSaver, kConfig, kHosted };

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
// both open the dialog. A host's window is asked for by the shell's preview, "/P <window>" or
// "/P:<window>", and by the X11 savers' switches "-window-id <id>", "-root" and their "--" forms.
// Anything else ("/A", "/S:1", ...) selects nothing.
Mode ChooseMode(const std::vector<std::string>& arguments);
// The mode a start runs in: ChooseMode's, except that a start with no argument while
// `xscreensaver_window` is set is hosted (a screen saver daemon or a locker names its window so).
Mode ChooseStartMode(const std::vector<std::string>& arguments,
                     std::optional<std::string_view> xscreensaver_window);

// The exit status when a window cannot be created (after the error box); 0 otherwise.
inline constexpr int kWindowErrorStatus = 1;
// A window id as hosts write it: decimal, or hexadecimal after "0x" or "0X"; blanks around it are
// allowed. Nothing when the text is no such number or does not fit in 64 bits.
std::optional<std::uint64_t> ParseWindowId(std::string_view text);

// A hosted start's error repeats at most this many bytes of the text that named its window.
inline constexpr std::size_t kEchoedNameBytes = 64;

// The host window of a hosted start, and the text that named it (for messages); no window when
// that text is no window id.
struct HostChoice {
  std::optional<platform::HostWindow> window;
  std::string named;
};

// The host a hosted start names: the id after "/P", "/P:", "-window-id" or "--window-id"; for
// "-root" or "--root", the window in `xscreensaver_window` (the variable XSCREENSAVER_WINDOW, set
// by a screen saver daemon or a locker) when it is set, else the root window; with no argument,
// the window in `xscreensaver_window`.
HostChoice ChooseHost(const std::vector<std::string>& arguments,
                      std::optional<std::string_view> xscreensaver_window);

// The whole program over a platform: recall a running saver and end, or create the mode's windows,
// run the loop and destroy them, the last created first. A start with no argument while
// `xscreensaver_window` is set is hosted. Returns the exit status: 0, or 1 when a hosted start
// names no window.
int RunStartup(platform::Platform& platform, const std::vector<std::string>& arguments,
               std::optional<std::string_view> xscreensaver_window = std::nullopt);
// The same with the saver's random source given (tests script it; the above uses a Prng).
int RunStartup(platform::Platform& platform, const std::vector<std::string>& arguments,
               base::RandomSource& random,
               std::optional<std::string_view> xscreensaver_window = std::nullopt);

}  // namespace jacassine::startup
