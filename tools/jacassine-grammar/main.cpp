// jacassine-grammar: draws and checks sentences the way the saver makes them.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <vector>

#include "base/cp1252.hpp"
#include "commands.hpp"

namespace jacassine::tool {

int UsageError(const std::string& message) {
  std::fprintf(stderr, "jacassine-grammar: %s\nTry 'jacassine-grammar --help'.\n", message.c_str());
  return kUsage;
}

void WriteText(std::FILE* out, std::string_view text, bool raw) {
  if (raw) {
    std::fwrite(text.data(), 1, text.size(), out);
  } else {
    std::string utf8 = base::cp1252::ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), out);
  }
}

std::optional<std::uint64_t> ParseNumber(std::string_view text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string AbsolutePath(std::string_view path) {
  return std::filesystem::absolute(std::filesystem::path(path)).string();
}

void ReportError(std::string_view message_cp1252) {
  std::fputs("jacassine-grammar: ", stderr);
  WriteText(stderr, message_cp1252, false);
  std::fputc('\n', stderr);
}

static void PrintHelp() {
  std::puts(
      "Usage: jacassine-grammar COMMAND [OPTIONS] ...\n"
      "Draws and checks sentences of a Jacassine grammar file, as the saver makes them.\n");
  for (const Command& command : Commands()) {
    std::printf("  %s\n", std::string(command.synopsis).c_str());
  }
  std::printf(
      "\nText is read and written as UTF-8 and converted from and to Windows-1252, the\n"
      "grammar's code page; --raw passes the bytes unchanged. A grammar file that is\n"
      "UTF-8 throughout is read as UTF-8, as the saver reads it; any other as Windows-1252.\n\n"
      "In a sentence, \"&\" marks the next character as a mnemonic: the saver does not draw\n"
      "it and underlines that character; \"&&\" draws one \"&\". sample prints sentences as\n"
      "made; --shown prints them as drawn, each \"&\" gone and each \"&&\" one \"&\".\n\n"
      "check prints FILE:LINE: error: ... and FILE:LINE: warning: ... lines and fails\n"
      "(status 1) when there is an error. stats counts raw sentences as derivations: two\n"
      "ways to the same text count twice; \"infinite\" when a reachable rule refers back\n"
      "to itself. Every alternative of [Phrase] gets the same share of draws. With\n"
      "--sample N it also draws N sentences, as sample does, and prints each [Phrase]\n"
      "alternative's share of them and the K (--top, %llu) most frequent words and pairs.\n\n"
      "Exit status: 0 success, 1 a file or a sentence failed, 2 bad usage.\n",
      static_cast<unsigned long long>(kDefaultTop));
}

}  // namespace jacassine::tool

int main(int argc, char** argv) {
  using namespace jacassine::tool;
#ifdef _WIN32
  // Bytes out as they are: --raw promises the grammar's own bytes, with "\n" line ends.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return UsageError("missing command");
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp();
    return kOk;
  }
  for (const Command& command : Commands()) {
    if (command.name == args[0]) {
      try {
        return command.run(Args(args).subspan(1));
      } catch (const std::exception& e) {
        ReportError(e.what());
        return kFailed;
      }
    }
  }
  return UsageError("unknown command '" + std::string(args[0]) + "'");
}
