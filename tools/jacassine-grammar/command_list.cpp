#include <array>

#include "commands.hpp"

namespace jacassine::tool {

std::span<const Command> Commands() {
  static const std::array<Command, 2> commands = {{
      {"sample", "sample FILE [-n N] [--seed S] [--raw]   print N finished sentences (default 1)",
       Sample},
      {"finish", "finish [--raw] [TEXT...]                 finish each TEXT, or each input line",
       Finish},
  }};
  return commands;
}

}  // namespace jacassine::tool
