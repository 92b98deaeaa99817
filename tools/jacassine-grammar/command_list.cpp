#include <array>

#include "commands.hpp"

namespace jacassine::tool {

std::span<const Command> Commands() {
  static const std::array<Command, 4> commands = {{
      {"sample",
       "sample FILE [-n N] [--seed S] [--raw] [--shown]\n"
       "                                           print N finished sentences (default 1);\n"
       "                                           --shown: as the label draws them",
       Sample},
      {"finish", "finish [--raw] [TEXT...]                 finish each TEXT, or each input line",
       Finish},
      {"check",
       "check FILE                               report errors and warnings, FILE:LINE: ...",
       Check},
      {"stats",
       "stats FILE [--sample N [--seed S] [--top K]]\n"
       "                                           rules, reach, number of sentences, depth;\n"
       "                                           with N drawn sentences: shapes, words, pairs",
       Stats},
  }};
  return commands;
}

}  // namespace jacassine::tool
