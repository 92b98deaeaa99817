// Grammar files a user might drop beside the saver: each gives a sentence or the system's own
// error, and never a crash, a hang or memory out of proportion to the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/cp1252.hpp"
#include "base/errors.hpp"
#include "base/random.hpp"
#include "generator/expand.hpp"
#include "generator/finish.hpp"
#include "generator/grammar.hpp"
#include "support/peak_memory.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::generator {
namespace {

using namespace std::string_literals;

// The sentence the saver would show for the grammar file `bytes`, or the text of its error box.
std::string Outcome(const std::string& bytes) {
  testing::TempDir dir;
  Grammar grammar;
  LoadGrammar(grammar, dir.Write("jacassine.gra", bytes));
  base::Prng random(7);
  try {
    return MakeSentence(grammar, random);
  } catch (const base::Error& e) {
    return std::string("error: ") + e.what();
  }
}

struct BadGrammar {
  const char* what;
  std::string bytes;
  std::string outcome;
};

void PrintTo(const BadGrammar& c, std::ostream* os) { *os << c.what; }

class BadGrammars : public ::testing::TestWithParam<BadGrammar> {};

TEST_P(BadGrammars, GiveASentenceOrTheSystemsError) {
  EXPECT_EQ(Outcome(GetParam().bytes), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadGrammars,
    ::testing::Values(
        BadGrammar{"an empty file", "", "**erreur**"},
        BadGrammar{"only comments", "; une\n; deux\n;trois", "**erreur**"},
        BadGrammar{"a header as the last line", "[Phrase]\n \"x\"+[B]\n[B]",
                   "error: Index de liste hors limites (3)"},
        BadGrammar{"alternatives running into the end", "[Phrase]\n \"x\"",
                   "error: Index de liste hors limites (2)"},
        BadGrammar{"a rule that only refers to itself", "[Phrase]\n [Phrase]\n;", "**erreur**"},
        BadGrammar{"two rules that only refer to each other",
                   "[Phrase]\n [B]\n[B]\n \"b\"+[Phrase]\n;",
                   // Each "b" costs two expansions and one byte: whichever limit comes first.
                   "B" + std::string(std::min(kMaxExpansions / 2, kMaxSentenceBytes) - 1, 'b') +
                       "**erreur**"},
        // A lone CR ends a line, bytes above 0x7F are text, a NUL ends the file.
        BadGrammar{"NUL, lone CR and bytes above 0x7F",
                   "[Phrase]\r \"\xE9t\xE9 \x80\xFF\"\r;\0[Phrase]\n \"x\"\n;"s,
                   "\xC9t\xE9 \x80\xFF"},
        BadGrammar{"control bytes in names and literals",
                   "\x01\x02\n[Phrase]\x1B\n [Phrase]\n[Phrase]\n \"\x7F\x01\"+[\x1B]\n;",
                   "\x7F\x01**erreur**"}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(GrammarFiles, Windows1252FilesAreNeverTakenForUtf8) {
  // The sample grammar and every grammar fixture: their bytes reach the list unchanged.
  int files = 0;
  for (const char* folder : {"data", "fuzz/seeds/grammar", "fuzz/regressions/grammar"}) {
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(JACASSINE_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".gra") continue;
      ++files;
      const std::string bytes = ReadGrammarFile(entry.path().string());
      EXPECT_FALSE(base::cp1252::IsUtf8Text(bytes.substr(0, bytes.find('\0')))) << entry.path();
    }
  }
  EXPECT_GE(files, 3);
}

TEST(BadGrammars, RandomJunkGivesASentenceOrTheIndexError) {
  base::Prng bytes(2024);
  for (int file = 0; file < 50; ++file) {
    // Junk with the format's own bytes in it, so that some of it parses as rules.
    std::string junk = "[Phrase]\n ";
    const std::string_view alphabet("[]+\" \n\r;\0/'ha\xE9\xFF\x80", 17);
    for (int i = 0; i < 4000; ++i) {
      junk += bytes.Random(2) ? alphabet[static_cast<std::size_t>(bytes.Random(17))]
                              : static_cast<char>(bytes.Random(256));
    }
    Grammar grammar;
    grammar.Load(junk);
    base::Prng random(static_cast<std::uint64_t>(file));
    try {
      std::string sentence = MakeSentence(grammar, random);
      EXPECT_LE(sentence.size(), kMaxSentenceBytes + kErrorText.size());
    } catch (const base::ListIndexError& e) {
      EXPECT_EQ(e.index(), grammar.size());
    }
  }
}

TEST(BadGrammars, ALiteralAsLongAsASentenceMayBe) {
  // A literal up to the size limit, full of elision marks: finished in one pass, not one pass per
  // mark. One byte more and the rule shows the error text.
  const std::string piece = "x le/l' 'homme un 'homme ";
  const std::size_t pieces = kMaxSentenceBytes / piece.size();
  std::string literal;
  std::string expected;
  for (std::size_t i = 0; i < pieces; ++i) {
    literal += piece;
    expected += "x l'homme un homme ";
  }
  expected[0] = 'X';
  EXPECT_EQ(Outcome("[Phrase]\n \"" + literal + "\"\n;"), expected);
  literal.resize(kMaxSentenceBytes + 1, 'x');
  EXPECT_EQ(Outcome("[Phrase]\n \"" + literal + "\"\n;"), "**erreur**");

  // A file that is one 10 MB line and no rule.
  EXPECT_EQ(Outcome(std::string(10u << 20, 'a')), "**erreur**");
}

TEST(BadGrammars, AChainOf100000References) {
  // Each rule names the next before its own text, so every level stays open until the end.
  const int chain = 100000;
  std::string text = "[Phrase]\n [R0]\n";
  for (int i = 0; i < chain; ++i) {
    text += "[R" + std::to_string(i) + "]\n ";
    text += i + 1 < chain ? "[R" + std::to_string(i + 1) + "]+\"x\"\n" : "\"fin\"\n";
  }
  text += ";";
  EXPECT_EQ(Outcome(text), "Fin" + std::string(chain - 1, 'x'));
}

TEST(BadGrammars, AGrammarAtTheSizeLimitLoadsInMemoryInProportion) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "jacassine.gra").string();
  std::size_t written = 0;
  {
    // Rules up to the limit, written as they are made: a chain [Phrase] -> [R0] -> [R1] ... of
    // one alternative each, and beside each link four alternatives that nothing reaches.
    std::ofstream out(path, std::ios::binary);
    out << "[Phrase]\n [R0]\n";
    const std::string padding(80, 'p');
    int rule = 0;
    for (;;) {
      std::string block = "[R" + std::to_string(rule) + "]\n [R" + std::to_string(rule + 1) +
                          "]\n;\n[U" + std::to_string(rule) + "]\n";
      for (int k = 0; k < 4; ++k) block += " \"" + padding + "\"\n";
      if (written + block.size() + 64 > kMaxGrammarFileBytes) break;
      out << block;
      written += block.size();
      ++rule;
    }
    out << "[R" << rule << "]\n \"fin\"\n;";
  }
  const std::size_t before_kb = testing::ProcStatusKb("VmHWM");
  Grammar grammar;
  LoadGrammar(grammar, path);
  base::Prng random(1);
  EXPECT_EQ(MakeSentence(grammar, random), "Fin");
  const std::size_t after_kb = testing::ProcStatusKb("VmHWM");
  std::printf("%zu MB grammar: %zu lines, peak memory %zu kB -> %zu kB\n", written >> 20,
              grammar.size(), before_kb, after_kb);
  if (after_kb > 0) {
    EXPECT_LT(after_kb - before_kb, 5u * (written >> 10));  // kB: under 5 times the file
  }
}

// Files that are no grammar a saver could show: each is refused with the open error at once, never
// read for ever or into all the memory there is.
struct RefusedFile {
  const char* what;
  std::function<std::string(const testing::TempDir&)> make;  // the path to load
};

void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.what; }

class RefusedGrammarFiles : public ::testing::TestWithParam<RefusedFile> {};

TEST_P(RefusedGrammarFiles, GiveTheOpenErrorAtOnce) {
  testing::TempDir dir;
  const std::string path = GetParam().make(dir);
  auto load = std::async(std::launch::async, [&path] {
    Grammar grammar;
    grammar.Load("[A]\n x\n.");
    try {
      LoadGrammar(grammar, path);
      return std::string("loaded");
    } catch (const base::FileOpenError& e) {
      return std::string(e.what()) + (grammar.empty() ? "" : " (list not cleared)");
    }
  });
  if (load.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
#ifndef _WIN32
    // A reader blocked in opening a FIFO is let go by a writer.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
#endif
    FAIL() << "still reading after 30 s";
  }
  EXPECT_EQ(load.get(), "Ne peut ouvrir le fichier " + path);
}

std::string Sized(const testing::TempDir& dir, std::uintmax_t size) {
  const std::string path = dir.Write("jacassine.gra", "[Phrase]\n \"x\"\n;");
  std::filesystem::resize_file(path, size);  // sparse: no time spent writing
  return path;
}

std::vector<RefusedFile> RefusedRows() {
  std::vector<RefusedFile> rows = {
      {"a folder", [](const auto& dir) { return dir.path().string(); }},
      {"a missing file", [](const auto& dir) { return (dir.path() / "absent.gra").string(); }},
      {"one byte over the limit",
       [](const auto& dir) { return Sized(dir, kMaxGrammarFileBytes + 1); }},
      {"200 MB", [](const auto& dir) { return Sized(dir, 200u << 20); }},
  };
#ifdef _WIN32
  rows.push_back({"the NUL device", [](const auto&) { return std::string("NUL"); }});
#else
  rows.push_back({"a FIFO nobody writes to", [](const auto& dir) {
                    const std::string path = (dir.path() / "jacassine.gra").string();
                    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                    return path;
                  }});
  rows.push_back({"/dev/zero", [](const auto&) { return std::string("/dev/zero"); }});
  rows.push_back({"a link to /dev/zero", [](const auto& dir) {
                    const auto path = dir.path() / "jacassine.gra";
                    std::filesystem::create_symlink("/dev/zero", path);
                    return path.string();
                  }});
#endif
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Attacks, RefusedGrammarFiles, ::testing::ValuesIn(RefusedRows()),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(BadGrammars, AFileAtTheLimitIsRead) {
  EXPECT_EQ(Outcome(std::string(kMaxGrammarFileBytes, 'a')), "**erreur**");
}

}  // namespace
}  // namespace jacassine::generator
