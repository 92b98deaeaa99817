/*
 * Runs CheckGrammar over small grammar texts held in memory and compares what it returns with
 * tables of expected diagnostics. Three tables share one parameterized test body, which checks the
 * number of diagnostics first and then each one's line, severity and a piece of its message. A
 * text that should pass has an empty expected list, so a false alarm fails the test just as a
 * missed finding does. The last test builds diagnostics by hand to check how they are formatted
 * and how errors are told from warnings.
 */
#include "analysis/diagnostics.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace jacassine::tool::analysis {
namespace {

// Short names that keep each table entry readable; the unnamed namespace confines them to this
// test.
constexpr Severity E = Severity::kError;
constexpr Severity W = Severity::kWarning;

// An aggregate that the tables fill by position as line, severity, words, so the order of the
// fields is part of how each entry is read.
struct Expected {
  std::size_t line;
  Severity severity;
  // Compared byte for byte, so a change of wording or letter case in a message has to be repeated
  // here.
  std::string words;  // a part of the message that says which fault it is
};

struct CheckCase {
  const char* what;
  // A std::string because the text may hold a NUL: that case passes the length 19 explicitly, as a
  // bare literal would be cut at the NUL, after 15 bytes.
  std::string grammar;
  std::vector<Expected> expected;  // every diagnostic, in order: anything more is a false alarm
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckCase. Without it a failure would show the parameter as raw bytes, and the test names carry
// just an index.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

// Attached to each assertion, so a failure shows the whole set of diagnostics and not just the one
// that differs. The file name is made up, since the grammar comes from memory.
std::string Listing(const Diagnostics& diagnostics) {
  std::string text;
  for (const Diagnostic& d : diagnostics) text += FormatDiagnostic("g.gra", d) + "\n";
  return text;
}

// Holds no state; it ties the parameter type to the suite name that TEST_P and the three
// instantiations share.
class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, ReportsExactlyTheFaultsAtTheirLines) {
  const CheckCase& c = GetParam();
  Diagnostics got = CheckGrammar(c.grammar);
  // ASSERT, not EXPECT: the loop below uses one index for both lists, so going on after a size
  // mismatch could read past the end of the expected one.
  ASSERT_EQ(got.size(), c.expected.size()) << Listing(got);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].line, c.expected[i].line) << Listing(got);
    EXPECT_EQ(got[i].severity, c.expected[i].severity) << Listing(got);
    EXPECT_NE(got[i].message.find(c.expected[i].words), std::string::npos) << Listing(got);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, Check,
    ::testing::Values(
        CheckCase{"no start rule", "[A]\n \"x\"\n;", {{1, E, "no \"[Phrase]\" header"}}},
        CheckCase{"reference to a name with no header",
                  "[Phrase]\n \"a \"+[Nom]\n;",
                  {{2, E, "no rule named '[Nom]'"}}},
        CheckCase{"last rule runs into the end",
                  "[Phrase]\n [A]\n[A]\n \"x\"",
                  {{3, E,
                    "run into the end of the file, so drawing it fails with \"Index de "
                    "liste hors limites (4)\""}}},
        CheckCase{"a header as the last line",
                  "[Phrase]\n [A]\n; gone\n[A]",
                  {{4, E, "run into the end of the file"}}},
        CheckCase{"rules that loop back on every path",
                  "[Phrase]\n [A]\n \"x\"\n[A]\n [B]+\"y\"\n[B]\n [A]\n \"z\"+[A]\n;",
                  {{4, E, "'[A]' can never finish"}, {6, E, "'[B]' can never finish"}}},
        CheckCase{"a start rule that only refers to itself",
                  "[Phrase]\n [phrase]\n;",
                  {{1, E, "'[Phrase]' can never finish"}}},
        CheckCase{"a header with no alternatives borrows the next line",
                  "[Phrase]\n [A]\n[A]\n[B]\n \"x\"\n;",
                  {{3, E, "the next line, '[B]', is used as its text"}, {4, W, "never reached"}}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// Some cases pin down limits. Spaces after a pair add up across items: "ce/cet " plus " " makes 2
// and is reported, while a no-break space followed by a plain one is not. Ampersands pair from the
// left, so "&&&a" leaves one over, and "a&"+"&b" is accepted because the two meet once joined. Two
// comment lines in a row between alternatives give one warning, at the first, and a comment before
// the first alternative gives none.
INSTANTIATE_TEST_SUITE_P(
    Warnings, Check,
    ::testing::Values(
        CheckCase{"clean",
                  "; about\n[Phrase]\n; why\n \"le/l' \"+[N]+\".\"\n [n]\n[N]\n \"arbre\"\n;",
                  {}},
        CheckCase{"rule never reached",
                  "[Phrase]\n \"x\"\n[A]\n \"y\"\n;",
                  {{3, W, "'[A]' is never reached from [Phrase]"}}},
        CheckCase{"header with trailing spaces",
                  "[Phrase]\n [A]\n[A] \n \"y\"\n;",
                  {{2, E, "no rule named '[A]'"}, {3, W, "ends with spaces"}}},
        CheckCase{"same name twice without regard to case",
                  "[Phrase]\n [a]\n[A]\n \"x\"\n[a]\n \"y\"\n;",
                  {{5, W, "already defined at line 3"}}},
        CheckCase{"space before a reference",
                  "[Phrase]\n \"x \"+ [A]\n[A]\n \"y\"\n;",
                  {{2, W, "begins with a space, so it is no reference"}, {3, W, "never reached"}}},
        CheckCase{
            "text after the closing bracket",
            "[Phrase]\n [A] x\n[A]\n \"y\"\n;",
            {{2, E, "no rule named '[A] x'"}, {2, W, "text after ']'"}, {3, W, "never reached"}}},
        CheckCase{
            "odd number of quotes", "[Phrase]\n \"x\n;", {{2, W, "odd number of double quotes"}}},
        CheckCase{"plus inside quotes", "[Phrase]\n \"a+b\"\n;", {{2, W, "'+' inside quotes"}}},
        CheckCase{
            "empty line at the end of a rule", "[Phrase]\n \"x\"\n\n;", {{3, W, "empty line"}}},
        CheckCase{"empty line inside a rule",
                  "[Phrase]\n \"x\"\n\n \"y\"\n;",
                  {{3, W, "empty line"}, {4, W, "alternative outside any rule"}}},
        CheckCase{"empty items and an empty alternative",
                  "[Phrase]\n \"a\"++\"b\"+\n \n;",
                  {{2, W, "empty item"}, {3, W, "empty alternative"}}},
        CheckCase{"pair glued to a reference",
                  "[Phrase]\n \"le/l'\"+[N]\n[N]\n \"arbre\"\n;",
                  {{2, W, "slash pair 'le/l'' is followed by '[N]' with no space"}}},
        CheckCase{"pair at the end of the alternative",
                  "[Phrase]\n \"voici le/l'\"\n \"a/b/c \"\n;",
                  {{2, W, "'le/l'' is not followed by a space and a word"},
                   {3, W, "'a/b/c' is not followed"}}},
        CheckCase{"pairs resolved within their alternative",
                  "[Phrase]\n \"le/l' arbre, a/b/c ex\"\n \"de/d'\"+\" \"+\"x\"\n \"ce/cet \"+[N]\n"
                  "[N]\n \"ami\"\n;",
                  {}},
        CheckCase{"two spaces after a pair: resolved, never joined",
                  "[Phrase]\n \"le/l'  arbre\"\n \"ce/cet \"+\" \"+[N]\n \"le/l'\xA0 ami\"\n[N]\n "
                  "\"ami\"\n;",
                  {{2, W, "slash pair 'le/l'' is followed by 2 spaces: the word after them still"},
                   {3, W, "slash pair 'ce/cet' is followed by 2 spaces"}}},
        CheckCase{"comment line between alternatives",
                  "[Phrase]\n; before\n \"x\"\n; split\n; more\n \"y\"\n;",
                  {{4, W, "comment line between the alternatives of rule '[Phrase]'"}}},
        CheckCase{
            "a line of no kind",
            "[Phrase]\n \"x\"\nPhrase\n \"y\"\n.",
            {{3, W, "'Phrase' is neither a rule header"}, {4, W, "alternative outside any rule"}}},
        CheckCase{"ordinary spaces around French punctuation",
                  "[Phrase]\n \"Qui ? Quoi !\"+[A]+\" :\"\n \"\xAB oui \xBB ;\"\n \"a \"+\"? "
                  "\"+[A]+\"!\"\n"
                  " \"\xAB\xA0oui\xA0\xBB\xA0; a\xA0? b\xA0! 1:2 x\xAB\"\n[A]\n \"x \"\n;",
                  {{2, W,
                    "ordinary space before '?', '!', ':': the label wraps at ordinary spaces, so "
                    "the mark can end up alone on a line; write the no-break space U+00A0 there "
                    "(byte A0 in this Windows-1252 file)"},
                   {3, W, "ordinary space before '\xBB', ';'"},
                   {3, W, "ordinary space after '\xAB'"},
                   {4, W, "ordinary space before '?'"}}},
        CheckCase{"a lone ampersand underlines instead of showing",
                  "[Phrase]\n \"Tom & Jerry\"\n \"&&&a\"+[A]+\"b&\"\n \"&x&y\"+\"z&\"+[A]\n"
                  " \"Tom && Jerry\"\n \"a&\"+\"&b\"\n \"&&\"\n[A]\n \"x\"\n;",
                  {{2, W, "lone '&' in 'Tom & Jerry': the saver does not draw it"},
                   {3, W, "lone '&' in '&&&a'"},
                   {3, W, "lone '&' in 'b&'"},
                   {4, W, "lone '&' in '&x&y'"},
                   {4, W, "lone '&' in 'z&'"}}},
        CheckCase{"line numbers count CR LF and removed comments",
                  "; a\r\n; b\r\n[Phrase]\r\n [Nom]\r\n;",
                  {{4, E, "no rule named '[Nom]'"}}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

INSTANTIATE_TEST_SUITE_P(
    Bytes, Check,
    ::testing::Values(
        CheckCase{
            "control character", "[Phrase]\n \"x\ty\"\n;", {{2, W, "control character 0x09"}}},
        CheckCase{"undefined in Windows-1252",
                  "[Phrase]\n \"x\"\n \"\x8D\x90\"\n;",
                  {{3, W, "byte 0x8D is not a character"}}},
        CheckCase{"Windows-1252 accents are fine", "[Phrase]\n \"\xE9t\xE9 \x9C\"\n;", {}},
        CheckCase{"UTF-8 text is read as such",
                  "\xEF\xBB\xBF[Phrase]\n \"x\"\n \"\xC3\xA9t\xC3\xA9 \xC3\x81\"\n;",
                  {}},
        CheckCase{"UTF-8 with no Windows-1252 form",
                  "[Phrase]\n \"\xC3\xA9\xE2\x80\xAF!\xE2\x80\xAF?\"\n \"\xE2\x82\xAC\"\n "
                  "[\xE2\x98\x83]\n[?]\n \"x\"\n;",
                  {{2, E, "character U+202F has no Windows-1252 form"},
                   {4, E, "character U+2603 has no Windows-1252 form"}}},
        CheckCase{"UTF-8 but for one byte",
                  "[Phrase]\n \"\xC3\xA9t\xC3\xA9\"\n \"\xE9t\xE9\xE0\"\n \"\xC3\xA0\"\n;",
                  {{3, W, "byte 0xE9 is no UTF-8, so the whole file"}}},
        CheckCase{
            "Windows-1252 with UTF-8 in it",
            "[Phrase]\n \"\xE9t\xE9 \xE0 \xE8re\"\n \"caf\xC3\xA9 \xC3\xA0\"\n \"\xC3\xA8\"\n;",
            {{3, W,
              "UTF-8 text (U+00E9) in a file that is not UTF-8 throughout: the file is read "
              "as Windows-1252, so it shows as '\xC3\xA9' (the file holds 3 UTF-8 characters "
              "and 4 bytes that are no UTF-8)"}}},
        CheckCase{"Windows-1252 French that UTF-8 could decode in places",
                  "[Phrase]\n \"\xAB\xA0"
                  "Fatigu\xE9\xA0\xBB, dit-il \xE0 l'\xE9t\xE9.\"\n;",
                  {}},
        CheckCase{"a character with no Windows-1252 form is one finding, not a '?' too",
                  "[Phrase]\n \"Bravo \xF0\x9F\x98\x80\"\n \"Quoi \xF0\x9F\x98\x80 ?\"\n;",
                  {{2, E, "character U+1F600 has no Windows-1252 form"},
                   {3, E, "character U+1F600 has no Windows-1252 form"},
                   {3, W,
                    "ordinary space before '?': the label wraps at ordinary spaces, so the mark "
                    "can end up alone on a line; write the no-break space U+00A0 there (bytes C2 "
                    "A0 in this UTF-8 file)"}}},
        CheckCase{"a byte order mark on Windows-1252",
                  "\xEF\xBB\xBF; x\n[Phrase]\n \"\xE9t\xE9\"\n;",
                  {{1, W, "byte order mark in a file that is not UTF-8"},
                   {1, W, "is neither a rule header"}}},
        CheckCase{"NUL byte", std::string("[Phrase]\n \"x\"\n;\0[B]", 19), {{3, W, "NUL byte"}}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// A plain TEST does not use the fixture. Its suite is named Check, while the parameterized ones
// carry a prefix such as Errors/Check, so the names do not collide.
TEST(Check, FormatIsTheCompilerConvention) {
  // The path is printed as given, folder included.
  EXPECT_EQ(FormatDiagnostic("a/g.gra", {12, Severity::kError, "boom"}), "a/g.gra:12: error: boom");
  EXPECT_EQ(FormatDiagnostic("g.gra", {1, Severity::kWarning, "hm"}), "g.gra:1: warning: hm");
  // The error comes second, so looking at just the first entry would not pass.
  EXPECT_TRUE(HasError({{1, Severity::kWarning, ""}, {2, Severity::kError, ""}}));
  EXPECT_FALSE(HasError({{1, Severity::kWarning, ""}}));
}

}  // namespace
}  // namespace jacassine::tool::analysis
