// The arguments of the commands that read one grammar file, read one way for all of them.
#include <algorithm>
#include <string>

#include "commands.hpp"

namespace jacassine::tool {

bool GrammarArgs::Has(std::string_view flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::uint64_t> GrammarArgs::Number(std::string_view option) const {
  auto given = std::find_if(numbers.rbegin(), numbers.rend(),
                            [option](const auto& number) { return number.first == option; });
  if (given == numbers.rend()) return std::nullopt;
  return given->second;
}

std::optional<GrammarArgs> ReadGrammarArgs(std::string_view command, Args args,
                                           std::initializer_list<std::string_view> flags,
                                           std::initializer_list<std::string_view> numbers) {
  auto among = [](std::initializer_list<std::string_view> names, std::string_view arg) {
    return std::find(names.begin(), names.end(), arg) != names.end();
  };
  auto usage = [](const std::string& message) -> std::optional<GrammarArgs> {
    UsageError(message);
    return std::nullopt;
  };
  GrammarArgs read;
  bool have_file = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (among(flags, arg)) {
      read.flags.push_back(arg);
    } else if (among(numbers, arg)) {
      if (i + 1 == args.size()) return usage(std::string(arg) + " needs a number");
      auto value = ParseNumber(args[++i]);
      if (!value) return usage("not a number: '" + std::string(args[i]) + "'");
      read.numbers.emplace_back(arg, *value);
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return usage("unknown option '" + std::string(arg) + "'");
    } else if (have_file) {
      return usage(std::string(command) + " takes one grammar file");
    } else {
      read.file = arg;
      have_file = true;
    }
  }
  if (!have_file) return usage(std::string(command) + " needs a grammar file");
  return read;
}

}  // namespace jacassine::tool
