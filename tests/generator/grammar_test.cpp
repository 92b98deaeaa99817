/*
 * Checks how the raw bytes of a grammar file become a list of lines, and how that list is searched
 * and traced back to the file. A table of cases hands bytes straight to Load and compares the
 * whole result; the later tests go through LoadGrammar with real paths, then through FindLine, at
 * and FileLine. Expected text is in Windows-1252 bytes, so an accented letter is one hex escape.
 */
#include "generator/grammar.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/errors.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::generator {
namespace {

std::vector<std::string> Lines(const Grammar& g) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < g.size(); ++i) lines.emplace_back(g[i]);
  return lines;
}

struct LoadCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the description when a case fails;
// the test names themselves hold only an index.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

class GrammarLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(GrammarLoad, Lines) {
  Grammar g;
  g.Load(GetParam().bytes);
  EXPECT_EQ(Lines(g), GetParam().lines);
}

// A line that starts with ; is dropped when another line follows it, so ";a\n;b\n;c\n" leaves just
// ";c". In "a\n\rb" the LF ends "a" and the lone CR ends an empty line. Cases with a NUL give
// their length (7 and 11), because a std::string built from a plain literal would stop at the NUL.
// Test names use the index since GoogleTest allows no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrammarLoad,
    ::testing::Values(
        LoadCase{"empty", "", {}}, LoadCase{"LF", "a\nb", {"a", "b"}},
        LoadCase{"CR", "a\rb", {"a", "b"}}, LoadCase{"CRLF", "a\r\nb\r\n", {"a", "b"}},
        LoadCase{"LF CR gives an empty line between", "a\n\rb", {"a", "", "b"}},
        LoadCase{"final break adds no line", "a\n", {"a"}}, LoadCase{"only a break", "\n", {""}},
        LoadCase{"NUL ends the text", std::string("a\nb\0c\nd", 7), {"a", "b"}},
        LoadCase{"trailing spaces stay", "[A]  \n x  \n;", {"[A]  ", " x  ", ";"}},
        LoadCase{"three lines with a final comment",
                 "[Phrase]\n \"x\"\n; fin",
                 {"[Phrase]", " \"x\"", "; fin"}},
        LoadCase{"comments removed, also two in a row and after a header",
                 "; a\n; b\n[A]\n; c\n x\n;\n y\n;end",
                 {"[A]", " x", " y", ";end"}},
        LoadCase{"a space then ; is an alternative", "[A]\n ; x\n.", {"[A]", " ; x", "."}},
        LoadCase{"one line is kept whatever it is", ";only", {";only"}},
        LoadCase{"a file of only comments keeps its last", ";a\n;b\n;c\n", {";c"}},
        LoadCase{"empty lines are kept", "[A]\n\n x\n", {"[A]", "", " x"}},
        // UTF-8 throughout is converted; anything else is Windows-1252 already.
        LoadCase{"UTF-8 is converted",
                 "[\xC3\x89t\xC3\xA9]\n \"\xE2\x82\xAC\xC5\x93\xC2\xA0?\"\n;",
                 {"[\xC9t\xE9]", " \"\x80\x9C\xA0?\"", ";"}},
        LoadCase{
            "a byte order mark goes", "\xEF\xBB\xBF[A]\r\n x\xC3\xA9\r\n;", {"[A]", " x\xE9", ";"}},
        LoadCase{"a byte order mark and ASCII", "\xEF\xBB\xBF; c\n[A]\n x\n;", {"[A]", " x", ";"}},
        LoadCase{"no Windows-1252 form gives ?",
                 "[A]\n \"x\xE2\x80\xAF!\xF0\x9F\x98\x80\"\n;",
                 {"[A]", " \"x?!?\"", ";"}},
        LoadCase{"Windows-1252 stays",
                 "[\xC9t\xE9]\n \"\xE0 l'\xE9t\xE9\xA0!\"\n;",
                 {"[\xC9t\xE9]", " \"\xE0 l'\xE9t\xE9\xA0!\"", ";"}},
        LoadCase{"one stray byte keeps UTF-8 as it is",
                 "[A]\n \xC3\xA9\xE9\n;",
                 {"[A]", " \xC3\xA9\xE9", ";"}},
        LoadCase{"a byte order mark in Windows-1252 stays",
                 "\xEF\xBB\xBF[A]\n \xE9\n;",
                 {"\xEF\xBB\xBF[A]", " \xE9", ";"}},
        LoadCase{"UTF-8 after a NUL does not count",
                 std::string("[A]\n \xE9\n;\0\xC3\xA9", 11),
                 {"[A]", " \xE9", ";"}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(Grammar, LoadGrammarReadsTheFileAndClearsTheListFirst) {
  testing::TempDir dir;
  std::string path = dir.Write("g.gra", "[Phrase]\r\n \"un\"\r\n;\r\n");
  Grammar g;
  // Lines from an earlier load are put in so that a load that appended would leave "[Old]" in
  // front and fail the comparison.
  g.Load("[Old]\n x\n.");
  LoadGrammar(g, path);
  EXPECT_EQ(Lines(g), (std::vector<std::string>{"[Phrase]", " \"un\"", ";"}));
}

TEST(Grammar, UnreadableFileRaisesTheOpenErrorWithItsPathAndLeavesTheListEmpty) {
  testing::TempDir dir;
  Grammar g;
  g.Load("[A]\n x\n.");
  // The second path is the folder itself: it exists but has no text to read, so the same error
  // must come without a missing name.
  for (std::string path : {(dir.path() / "missing.gra").string(), dir.path().string()}) {
    try {
      LoadGrammar(g, path);
      FAIL() << "no error for " << path;
    } catch (const base::FileOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Ne peut ouvrir le fichier " + path);
    }
    EXPECT_TRUE(g.empty());
  }
}

TEST(Grammar, FindLineTakesTheFirstLineEqualWithoutRegardToCase) {
  Grammar g;
  // Indexes run from 0 for "[A]" to 8 for ";". "[a]" at 4 differs from "[A]" at 0 only in case, so
  // either spelling must give 0.
  g.Load("[A]\n x\n[\xC9t\xE9]\n y\n[a]\n z\n[B]  \n w\n;");
  EXPECT_EQ(g.FindLine("[a]"), 0u);
  EXPECT_EQ(g.FindLine("[A]"), 0u);
  EXPECT_EQ(g.FindLine("[\xE9T\xC9]"), 2u);     // [éTÉ] finds [Été]
  EXPECT_EQ(g.FindLine("[B]"), Grammar::npos);  // the header keeps its trailing spaces
  EXPECT_EQ(g.FindLine("[B]  "), 6u);
  EXPECT_EQ(g.FindLine(" x"), 1u);  // a name that is no header is still searched
  EXPECT_EQ(g.FindLine("[C]"), Grammar::npos);
  EXPECT_THROW(g.at(g.size()), base::ListIndexError);
}

TEST(Grammar, FileLineCountsTheRemovedCommentsAndEveryKindOfLineBreak) {
  Grammar g;
  g.Load("; a\r\n[A]\r; b\n\r x\n;\n;end\n");
  ASSERT_EQ(Lines(g), (std::vector<std::string>{"[A]", "", " x", ";end"}));
  std::vector<std::size_t> file_lines;
  for (std::size_t i = 0; i < g.size(); ++i) file_lines.push_back(g.FileLine(i));
  EXPECT_EQ(file_lines, (std::vector<std::size_t>{2, 4, 5, 7}));
}

}  // namespace
}  // namespace jacassine::generator
