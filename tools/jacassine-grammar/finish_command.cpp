// finish: the finishing pass alone, on text given by the author.
#include <iostream>
#include <string>
#include <vector>

#include "base/cp1252.hpp"
#include "commands.hpp"
#include "generator/finish.hpp"

namespace jacassine::tool {

int Finish(Args args) {
  bool raw = false;
  std::vector<std::string_view> texts;
  bool options_done = false;
  for (std::string_view arg : args) {
    if (!options_done && arg == "--raw") {
      raw = true;
    } else if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      return UsageError("unknown option '" + std::string(arg) + "'");
    } else {
      texts.push_back(arg);
    }
  }
  auto finish = [raw](std::string_view input) {
    std::string text = raw ? std::string(input) : base::cp1252::FromUtf8(input);
    generator::FinishSentence(text);
    text += '\n';
    WriteText(stdout, text, raw);
  };
  if (!texts.empty()) {
    for (std::string_view text : texts) finish(text);
  } else {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      finish(line);
    }
  }
  return std::fflush(stdout) == 0 ? kOk : kFailed;
}

}  // namespace jacassine::tool
