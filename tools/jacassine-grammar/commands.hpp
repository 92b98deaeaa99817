// The tool's commands. Each takes the arguments after its name and returns the exit status:
// 0 success, 1 a file or a sentence failed, 2 bad usage.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// A whole decimal number, or nothing.
std::optional<std::uint64_t> ParseNumber(std::string_view text);

// "jacassine-grammar: <message>" on stderr; returns kUsage, for bad usage.
int UsageError(const std::string& message);
// Writes text in the system's code page to `out`, as UTF-8 unless raw.
void WriteText(std::FILE* out, std::string_view text, bool raw);
// An error from the generator, on stderr in the user's encoding.
void ReportError(std::string_view message_cp1252);

}  // namespace jacassine::tool
