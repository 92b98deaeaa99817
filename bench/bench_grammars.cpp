/*
 * Builds grammar texts in memory for the benchmarks and, for loading from a path, puts them on
 * disk. Both generators append bytes to one string and close it with a comment line. Accented
 * letters are single Windows-1252 bytes, so a caller that wants UTF-8 has to convert the text
 * before writing it.
 */
#include "bench_grammars.hpp"

#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

namespace jacassine::bench {

std::string ExpansionGrammar(std::size_t rules) {
  std::mt19937_64 random(rules);                             // the same grammar on every run
  auto pick = [&random](std::size_t from, std::size_t to) {  // in [from, to)
    return from + static_cast<std::size_t>(random() % (to - from));
  };
  auto name = [](std::size_t i) {
    std::string n = "[R";
    n += std::to_string(i);
    n += ']';
    return n;
  };
  // At least one rule is made even for 0 or 1, so pick(1, others + 1) never has an empty range,
  // which would divide by zero.
  const std::size_t others = rules > 1 ? rules - 1 : 1;  // [R1] .. [R<others>]
  std::string text = "[Phrase]\n";
  for (std::size_t a = 0; a < std::max<std::size_t>(others / 4, 1); ++a) {
    text += " " + name(pick(1, others + 1)) + "+\" \"+" + name(pick(1, others + 1)) + "+\" \"+" +
            name(pick(1, others + 1)) + "+\".\"\n";
  }
  for (std::size_t i = 1; i <= others; ++i) {
    std::string n = std::to_string(i);
    text += name(i) + "\n";
    text += " \"le/l' arbre" + n + "\"\n";
    text += " \"ce/cet 'homme" + n + "\"\n";
    text += " \"mot" + n + " \xE9t\xE9\"\n";
    // A rule refers only to higher numbers, so no chain can loop: with 4 rules, [R3] can pick only
    // [R4], which ends in "fin".
    text += i < others ? " \"de/d' \"+" + name(pick(i + 1, others + 1)) + "\n" : " \"fin\"\n";
  }
  return text + "; end\n";
}

std::string CommentedGrammar(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 256);
  // The size is tested before each piece is added, so the text can run slightly past `bytes`; the
  // extra 256 reserved leave room for that.
  for (std::size_t rule = 0; text.size() < bytes; ++rule) {
    std::string n = std::to_string(rule);
    text += "; la r\xE8gle " + n + " : ses alternatives suivent\n[R" + n + "]\n";
    for (int a = 0; a < 4 && text.size() < bytes; ++a) {
      text += "; une alternative de plus, pour la lecture\n \"le/l' \"+[N" + n + "]+\" mot\"\n";
    }
  }
  return text + "; end\n";
}

std::string WriteTempFile(const std::string& name, const std::string& text) {
  // The process id in the name: two benchmarks running at once would otherwise rewrite and remove
  // each other's file between their reads.
  std::string file = std::to_string(::getpid());
  file += '-';
  file += name;
  std::filesystem::path path = std::filesystem::temp_directory_path() / file;
  std::ofstream(path, std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  return path.string();
}

}  // namespace jacassine::bench
