// Grammar files a user might drop beside the saver: each gives a sentence or the system's own
// error, and never a crash, a hang or memory out of proportion to the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
                   "B" + std::string(kMaxExpansions / 2 - 1, 'b') + "**erreur**"},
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

TEST(BadGrammars, A10MegabyteLine) {
  // A literal of 10 MB full of elision marks: finished in one pass, not one pass per mark.
  const std::string piece = "x le/l' 'homme un 'homme ";
  const std::size_t pieces = (10u << 20) / piece.size();
  std::string literal;
  std::string expected;
  for (std::size_t i = 0; i < pieces; ++i) {
    literal += piece;
    expected += "x l'homme un homme ";
  }
  expected[0] = 'X';
  EXPECT_EQ(Outcome("[Phrase]\n \"" + literal + "\"\n;"), expected);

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

TEST(BadGrammars, A100MegabyteGrammarLoadsInMemoryInProportion) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "jacassine.gra").string();
  {
    // 100 MB of rules, written as they are made: a chain [Phrase] -> [R0] -> [R1] ... of one
    // alternative each, and beside each link four alternatives that nothing reaches.
    std::ofstream out(path, std::ios::binary);
    out << "[Phrase]\n [R0]\n";
    const std::string padding(80, 'p');
    std::size_t written = 0;
    int rule = 0;
    while (written < (100u << 20)) {
      std::string block = "[R" + std::to_string(rule) + "]\n [R" + std::to_string(rule + 1) +
                          "]\n;\n[U" + std::to_string(rule) + "]\n";
      for (int k = 0; k < 4; ++k) block += " \"" + padding + "\"\n";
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
  std::printf("100 MB grammar: %zu lines, peak memory %zu kB -> %zu kB\n", grammar.size(),
              before_kb, after_kb);
  if (after_kb > 0) {
    EXPECT_LT(after_kb - before_kb, 5u * (100u << 10));  // kB: under 5 times the file
  }
}

TEST(BadGrammars, AFolderOrAMissingFileGivesTheOpenError) {
  testing::TempDir dir;
  Grammar grammar;
  for (const std::string& path : {dir.path().string(), (dir.path() / "absent.gra").string()}) {
    try {
      LoadGrammar(grammar, path);
      ADD_FAILURE() << path;
    } catch (const base::FileOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Ne peut ouvrir le fichier " + path);
    }
    EXPECT_TRUE(grammar.empty());
  }
}

}  // namespace
}  // namespace jacassine::generator
