// One table of settings files and the settings each must read as, run against every store: our
// IniFile and, on Windows, the system's private-profile functions. They must agree.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "settings/ini_store.hpp"
#include "settings/settings.hpp"
#include "settings/stores.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::settings {
namespace {

using testing::Store;

// The defaults are written out as numbers here instead of being taken from Settings, so a changed
// default makes the table fail. A row whose expectation is {} wants all four of them.
struct Expected {
  std::uint16_t interval = 4000;
  std::int32_t color = 255;
  std::int32_t size = 20;
  std::string name = "Arial";
};

// Rows are filled by position, so the order of the members matters. A row that stops after the
// expectation leaves wine empty, which means that Wine must read the same as Windows.
struct Row {
  const char* label;
  std::string text;
  Expected expected;
  // Where Wine's functions read otherwise than Windows', what Wine reads (see the row's label).
  std::optional<Expected> wine = std::nullopt;
};

// For rows where the font name alone departs from the defaults; the three numbers stay at 4000,
// 255 and 20.
Expected Name(std::string name) {
  Expected e;
  e.name = std::move(name);
  return e;
}

// The arguments follow the order of the fields in Expected. Colour and size have the same type, so
// swapping them compiles without complaint and shows only as a failing row.
Expected Values(std::uint16_t interval, std::int32_t color, std::int32_t size, std::string name) {
  return {interval, color, size, std::move(name)};
}

// A number that does not convert gives the default, while one that converts is cut to its field:
// 65536 leaves 0 in the 16-bit interval and -1 leaves 65535, but a size of 2147483648 exceeds 32
// signed bits and reads as 20. Hexadecimal may fill all 32 bits, so 0xFFFFFFFF is the colour -1.
// Quotes go before the conversion, which accepts leading blanks but not trailing ones: " 6000" in
// quotes gives 6000, "7 " gives the default 20. Lookup stays in the first section of a name, so a
// taille=9 in a second [Police] is ignored.
std::vector<Row> Table() {
  // The longest text value that is read whole. With quotes around it the line is longer, yet all
  // 1023 characters must still come back, because the quotes do not count.
  const std::string long1023(1023, 'y');
  // Well past the limit, so it must be cut. In the quoted row the result is 1023 letters with no
  // opening quote among them, which shows that the quote is not counted in the cut.
  const std::string long2000(2000, 'x');
  return {
      {"empty file", "", {}},
      {"only unrelated sections",
       "[Autre]\r\nIntervalle=1\r\ncouleur=2\r\nnom=X\r\n[Tirage2]\r\nIntervalle=3\r\n",
       {}},
      {"keys before any section", "Intervalle=1\r\nnom=X\r\n[Tirage]\r\n[Police]\r\n", {}},
      {"all four, CR LF",
       "[Tirage]\r\nIntervalle=5000\r\n[Police]\r\ncouleur=65280\r\ntaille=12\r\n"
       "nom=Times New Roman\r\n",
       Values(5000, 65280, 12, "Times New Roman")},
      {"LF and no final line break",
       "[Tirage]\nIntervalle=5000\n[Police]\ncouleur=65280\ntaille=12\nnom=Times New Roman",
       Values(5000, 65280, 12, "Times New Roman")},
      {"lone CR", "[Tirage]\rIntervalle=7000\r[Police]\rnom=Courier\r",
       Values(7000, 255, 20, "Courier")},
      {"names in any case",
       "[TIRAGE]\r\nINTERVALLE=1000\r\n[police]\r\nNom=Verdana\r\nCOULEUR=1\r\n",
       Values(1000, 1, 20, "Verdana")},
      {"blanks around names and values",
       "  [ Tirage ]  \r\n\t Intervalle \t=\t 3000 \t\r\n[Police]\r\n  nom  =  Comic Sans MS  \r\n"
       "taille= 30\r\n",
       Values(3000, 255, 30, "Comic Sans MS")},
      {"Ctrl-Z counts as a blank",
       "[Police]\r\nnom=Arial Narrow\x1A\r\ntaille=\x1A"
       "9\r\n",
       Values(4000, 255, 9, "Arial Narrow")},
      {"text after a section's bracket", "[Police] ; la fonte\r\nnom=Tahoma\r\n", Name("Tahoma")},
      {"section without its bracket", "[Police\r\nnom=Tahoma\r\n", {}},
      {"double quotes keep inner blanks", "[Police]\r\nnom=\"  Arial Black  \"\r\n",
       Name("  Arial Black  ")},
      {"single quotes", "[Police]\r\nnom='Georgia'\r\n", Name("Georgia")},
      {"quotes then trailing blanks", "[Police]\r\nnom=\"Georgia\"   \r\n", Name("Georgia")},
      {"mismatched quotes stay", "[Police]\r\nnom=\"Georgia'\r\n", Name("\"Georgia'")},
      {"a lone quote stays", "[Police]\r\nnom=\"\r\n", Name("\"")},
      {"only the outer pair goes", "[Police]\r\nnom=\"A\" \"B\"\r\n", Name("A\" \"B")},
      {"doubled quotes leave one pair", "[Police]\r\nnom=\"\"Arial\"\"\r\n", Name("\"Arial\"")},
      {"quoted numbers",
       "[Tirage]\r\nIntervalle=\" 6000\"\r\n[Police]\r\ncouleur='12'\r\ntaille=\"7 \"\r\n",
       Values(6000, 12, 20, "Arial")},
      {"empty values: text empty, numbers default",
       "[Tirage]\r\nIntervalle=\r\n[Police]\r\ncouleur=\r\ntaille=  \r\nnom=\r\n", Name("")},
      {"empty quotes", "[Police]\r\nnom=\"\"\r\n", Name("")},
      {"a line without '=' is not a key", "[Police]\r\nnom\r\ntaille\r\n", {}},
      // Windows skips such a line (it is not listed among the section's keys); Wine takes it for a
      // key without a value and stops there, so it reads the default.
      {"a line without '=' before the key", "[Police]\r\nnom\r\nnom=Tahoma\r\n", Name("Tahoma"),
       Expected{}},
      {"first of duplicate keys", "[Police]\r\nnom=Premier\r\nnom=Second\r\n", Name("Premier")},
      {"only the first of duplicate sections",
       "[Police]\r\nnom=Premier\r\n[Tirage]\r\nIntervalle=1\r\n[Police]\r\nnom=Second\r\ntaille="
       "9\r\n",
       Values(1, 255, 20, "Premier")},
      {"comments",
       "; [Tirage]\r\n;Intervalle=1\r\n[Tirage]\r\n  "
       ";Intervalle=2\r\nIntervalle=3000\r\n[Police]\r\n"
       ";nom=X\r\n",
       Values(3000, 255, 20, "Arial")},
      {"no comments after a value", "[Police]\r\nnom=Arial ; gras\r\ntaille=12 ; points\r\n",
       Name("Arial ; gras")},
      {"blank lines", "\r\n\r\n[Tirage]\r\n\r\nIntervalle=2000\r\n\r\n",
       Values(2000, 255, 20, "Arial")},
      // Windows takes a UTF-8 byte order mark for text, so a section on the first line is lost;
      // Wine skips the mark.
      {"UTF-8 byte order mark",
       "\xEF\xBB\xBF[Police]\r\nnom=Tahoma\r\n[Tirage]\r\nIntervalle=1000\r\n",
       Values(1000, 255, 20, "Arial"), Values(1000, 255, 20, "Tahoma")},
      {"'=' inside the value", "[Police]\r\nnom=a=b\r\n", Name("a=b")},
      {"Windows-1252 bytes", "[Police]\r\nnom=Garamond \xE9t\xE9 \x80\xFF\r\n",
       Name("Garamond \xE9t\xE9 \x80\xFF")},
      {"1023 characters", "[Police]\r\nnom=" + long1023 + "\r\n", Name(long1023)},
      {"2000 characters are cut to 1023", "[Police]\r\nnom=" + long2000 + "\r\n",
       Name(long2000.substr(0, 1023))},
      {"2000 quoted characters are cut to 1023", "[Police]\r\nnom=\"" + long2000 + "\"\r\n",
       Name(long2000.substr(0, 1023))},
      // Wine drops one character too many when the closing quote falls just past the buffer.
      {"1023 quoted characters", "[Police]\r\nnom=\"" + long1023 + "\"\r\n", Name(long1023),
       Name(long1023.substr(0, 1022))},
      {"hexadecimal",
       "[Tirage]\r\nIntervalle=0x1388\r\n[Police]\r\ncouleur=$FF00\r\ntaille=0X1F\r\n",
       Values(5000, 65280, 31, "Arial")},
      {"eight hexadecimal digits",
       "[Tirage]\r\nIntervalle=$FFFFFFFF\r\n[Police]\r\ncouleur=0xFFFFFFFF\r\ntaille=-$10\r\n",
       Values(65535, -1, -16, "Arial")},
      {"hexadecimal that does not convert",
       "[Tirage]\r\nIntervalle=$100000000\r\n[Police]\r\ncouleur=0x\r\ntaille=$\r\n",
       {}},
      {"the interval keeps 16 bits",
       "[Tirage]\r\nIntervalle=65536\r\n[Police]\r\ncouleur=2147483647\r\ntaille=2147483648\r\n",
       Values(0, INT_MAX, 20, "Arial")},
      {"negative values",
       "[Tirage]\r\nIntervalle=-1\r\n[Police]\r\ncouleur=-2147483648\r\ntaille=-12\r\n",
       Values(65535, INT_MIN, -12, "Arial")},
      {"signs", "[Tirage]\r\nIntervalle=+4500\r\n[Police]\r\ncouleur=+-1\r\ntaille=-\r\n",
       Values(4500, 255, 20, "Arial")},
      {"letters", "[Tirage]\r\nIntervalle=abc\r\n[Police]\r\ncouleur=12abc\r\ntaille=1 2\r\n", {}},
  };
}

// The parameter selects the store, so each test below runs once per store against the same
// expectations.
class SettingsTable : public ::testing::TestWithParam<Store> {};

TEST_P(SettingsTable, EveryFixtureReadsAsExpected) {
  // The Wine readings apply to the profile functions alone. Our own store must give the Windows
  // reading even when the tests run under Wine.
  const bool wine = GetParam() == Store::kProfile && testing::RunningUnderWine();
  testing::TempDir dir;
  int n = 0;
  // The loop keeps the temporary vector alive until it ends, so the reference to each row stays
  // valid.
  for (const Row& row : Table()) {
    // All rows share one test, so the label is what tells which of them a failure belongs to.
    SCOPED_TRACE(row.label);
    // A new name for each file: the profile functions cache the file they read last.
    std::string path = dir.Write(std::to_string(n++) + ".ini", row.text);
    // The condition groups as (wine && row.wine), so the optional is read only when it holds a
    // value. Both branches are existing objects of the same type, and the reference binds to one
    // of them inside the row.
    const Expected& want = wine && row.wine ? *row.wine : row.expected;
    // A store is made for each file and used for this one load, so no row depends on a store
    // object left by the row before.
    Settings got = LoadSettingsFrom(*testing::MakeStore(GetParam(), path));
    // Non-fatal checks: a wrong field does not hide the other fields or the rows that follow.
    EXPECT_EQ(got.Interval, want.interval);
    EXPECT_EQ(got.FontColor, want.color);
    EXPECT_EQ(got.FontSize, want.size);
    EXPECT_EQ(got.FontName, want.name);
  }
}

// Covers three ways to have no file: the name is absent from an existing folder, the name belongs
// to a folder, or the parent folder itself is absent. Each store must return the defaults for all
// three without throwing.
TEST_P(SettingsTable, MissingFileOrFolderInItsPlaceGivesDefaults) {
  testing::TempDir dir;
  // Only this folder is created; the other two paths are left absent on purpose.
  std::filesystem::create_directories(dir.path() / "dossier.ini");
  for (std::string path :
       {(dir.path() / "absent.ini").string(), (dir.path() / "dossier.ini").string(),
        (dir.path() / "pas-de-dossier" / "x.ini").string()}) {
    SCOPED_TRACE(path);
    Settings got = LoadSettingsFrom(*testing::MakeStore(GetParam(), path));
    // The same four defaults as in Expected, again as literals; a change of default has to be made
    // in both places.
    EXPECT_EQ(got.Interval, 4000);
    EXPECT_EQ(got.FontColor, 255);
    EXPECT_EQ(got.FontSize, 20);
    EXPECT_EQ(got.FontName, "Arial");
  }
}

// The store's name becomes the suffix of the test's name, so it must be unique among the stores
// and made of characters that GoogleTest allows there, which excludes blanks and hyphens.
INSTANTIATE_TEST_SUITE_P(Stores, SettingsTable, ::testing::ValuesIn(testing::AllStores()),
                         [](const auto& p) { return testing::StoreName(p.param); });

}  // namespace
}  // namespace jacassine::settings
