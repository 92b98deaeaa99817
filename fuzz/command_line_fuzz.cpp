// Any bytes as a command line: the splitter gives what a plain reading of the rule gives (split at
// every byte up to 0x20, double quotes dropped), and the mode depends on the first argument only.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check.hpp"
#include "startup/startup.hpp"

namespace {

bool Separator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::vector<std::string> PlainSplit(std::string_view line) {
  std::vector<std::string> arguments;
  std::string word;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || Separator(line[i])) {
      if (!word.empty()) arguments.push_back(word);
      word.clear();
    } else if (line[i] != '"') {
      word += line[i];
    }
  }
  return arguments;
}

bool IsSaverSwitch(const std::string& argument) {
  return argument.size() == 2 && argument[0] == '/' && (argument[1] == 'S' || argument[1] == 's');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using jacassine::startup::Mode;
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  const std::vector<std::string> arguments = jacassine::startup::SplitArguments(line);
  FUZZ_CHECK(arguments == PlainSplit(line), "split differs from the plain reading");

  const Mode mode = jacassine::startup::ChooseMode(arguments);
  FUZZ_CHECK((mode == Mode::kSaver) == (!arguments.empty() && IsSaverSwitch(arguments[0])),
             "saver mode without exactly /S first, or /S first without saver mode");
  if (!arguments.empty()) {
    // Whatever follows the first argument is ignored.
    FUZZ_CHECK(jacassine::startup::ChooseMode({arguments[0]}) == mode,
               "a later argument changed the mode");
    std::vector<std::string> more = arguments;
    more.push_back("/S");
    FUZZ_CHECK(jacassine::startup::ChooseMode(more) == mode, "an added argument changed the mode");
  }

  // A host's window id reads back from its decimal and hexadecimal forms; any line as the
  // variable XSCREENSAVER_WINDOW names a window only when it is an id.
  if (const std::optional<std::uint64_t> id = jacassine::startup::ParseWindowId(line)) {
    FUZZ_CHECK(jacassine::startup::ParseWindowId(std::to_string(*id)) == id,
               "decimal id does not read back");
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%llx", static_cast<unsigned long long>(*id));
    FUZZ_CHECK(jacassine::startup::ParseWindowId(hex) == id, "hexadecimal id does not read back");
  }
  const jacassine::startup::HostChoice host = jacassine::startup::ChooseHost({}, line);
  FUZZ_CHECK(host.window.has_value() == jacassine::startup::ParseWindowId(line).has_value(),
             "the variable alone names a window exactly when it is an id");

  // The program name of a full command line is skipped to a tail that starts with no separator.
  const std::string_view tail = jacassine::startup::SkipProgramName(line);
  FUZZ_CHECK(tail.data() + tail.size() == line.data() + line.size(), "tail is not a suffix");
  FUZZ_CHECK(tail.empty() || !Separator(tail.front()), "tail starts with a separator");
  return 0;
}
