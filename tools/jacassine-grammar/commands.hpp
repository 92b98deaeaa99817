// The tool's commands. Each takes the arguments after its name and returns the exit status:
// 0 success, 1 a file or a sentence failed, 2 bad usage.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jacassine::tool {

enum ExitStatus : int { kOk = 0, kFailed = 1, kUsage = 2 };

using Args = std::span<const std::string_view>;

struct Command {
  std::string_view name;
  std::string_view synopsis;  // one line for --help
  std::function<int(Args)> run;
};

// Every command the tool knows, in the order --help lists them.
std::span<const Command> Commands();

int Sample(Args args);
int Finish(Args args);
int Check(Args args);
int Stats(Args args);

// A grammar path as the saver opens it, in full: file errors name that path.
std::string AbsolutePath(std::string_view path);

// How many of the most frequent words and pairs stats --sample lists, without --top.
inline constexpr std::uint64_t kDefaultTop = 20;

// A command's arguments when it reads one grammar file: the file, the flags given and the options
// given with their number, each in the order given (the last of an option counts).
struct GrammarArgs {
  std::string_view file;
  std::vector<std::string_view> flags;
  std::vector<std::pair<std::string_view, std::uint64_t>> numbers;

  bool Has(std::string_view flag) const;
  std::optional<std::uint64_t> Number(std::string_view option) const;
};

// Reads `args` for `command`: `flags` take nothing, `numbers` a whole number each. Bad usage is
// said on stderr (UsageError) and gives nothing; the command then ends with kUsage.
std::optional<GrammarArgs> ReadGrammarArgs(std::string_view command, Args args,
                                           std::initializer_list<std::string_view> flags,
                                           std::initializer_list<std::string_view> numbers);

// A whole decimal number, or nothing.
std::optional<std::uint64_t> ParseNumber(std::string_view text);

// "jacassine-grammar: <message>" on stderr; returns kUsage, for bad usage.
int UsageError(const std::string& message);
// Writes text in the system's code page to `out`, as UTF-8 unless raw.
void WriteText(std::FILE* out, std::string_view text, bool raw);
// An error from the generator, on stderr in the user's encoding.
void ReportError(std::string_view message_cp1252);

}  // namespace jacassine::tool
