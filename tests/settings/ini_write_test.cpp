// Writing keys: the rest of the file survives byte for byte, a missing file is created, and a file
// that cannot be written raises the French error and loses nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/ini_file.hpp"
#include "settings/ini_store.hpp"
#include "settings/ini_text.hpp"
#include "settings/settings.hpp"
#include "settings/stores.hpp"
#include "settings/write_error.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::settings {
namespace {

using testing::Store;
using testing::TempDir;

// Both texts are whole files, so a case fixes each line break and blank, not just the key that
// changes.
struct WriteCase {
  const char* label;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

// A replaced line keeps the file's spelling of the key and its own line ending, but nothing else:
// "  Intervalle = 5 ; x" becomes "Intervalle=4000", without the indent, the blanks or the trailing
// comment. An added line ends in CR LF even among LF lines. A new key goes above the blank lines
// that close its section, and a last line without a break gets one first.
std::vector<WriteCase> WriteCases() {
  return {
      {"a key is replaced in place",
       "; en-t\xEAte\r\n[Tirage]\r\n  Intervalle = 5 ; x\r\nautre = 1 "
       "\r\n\r\n[Police]\r\nnom=A\r\n",
       "Tirage", "Intervalle", "4000",
       "; en-t\xEAte\r\n[Tirage]\r\nIntervalle=4000\r\nautre = 1 \r\n\r\n[Police]\r\nnom=A\r\n"},
      {"the key keeps its case, LF lines stay LF", "[tirage]\nINTERVALLE=5\n\tx = 1\n", "Tirage",
       "Intervalle", "4000", "[tirage]\nINTERVALLE=4000\n\tx = 1\n"},
      {"a missing key goes after the section's last line",
       "[Tirage]\r\nx=1\r\n\r\n[Police]\r\nnom=A\r\n", "Tirage", "Intervalle", "4000",
       "[Tirage]\r\nx=1\r\nIntervalle=4000\r\n\r\n[Police]\r\nnom=A\r\n"},
      {"a missing key after a last line without a line break", "[Tirage]\nx=1", "Tirage",
       "Intervalle", "4000", "[Tirage]\nx=1\r\nIntervalle=4000\r\n"},
      {"a missing section goes at the end", "; rien\n[Police]\nnom=A", "Tirage", "Intervalle",
       "4000", "; rien\n[Police]\nnom=A\r\n[Tirage]\r\nIntervalle=4000\r\n"},
      {"the first of duplicate sections", "[Tirage]\r\nx=1\r\n[Tirage]\r\nIntervalle=5\r\n",
       "Tirage", "Intervalle", "4",
       "[Tirage]\r\nx=1\r\nIntervalle=4\r\n[Tirage]\r\nIntervalle=5\r\n"},
      {"the first of duplicate keys", "[Police]\r\nnom=A\r\nnom=B\r\n", "Police", "nom", "C",
       "[Police]\r\nnom=C\r\nnom=B\r\n"},
      {"comments stay comments", "[Tirage]\r\n;Intervalle=1\r\n", "Tirage", "Intervalle", "4000",
       "[Tirage]\r\n;Intervalle=1\r\nIntervalle=4000\r\n"},
      {"an empty value", "[Police]\r\nnom=Arial\r\n", "Police", "nom", "", "[Police]\r\nnom=\r\n"},
      {"Windows-1252 bytes elsewhere", "\xE9t\xE9=1\r\n[Police]\r\nnom=\xE9\r\ncouleur=\x80\r\n",
       "Police", "nom", "\xC9l\xE9gante",
       "\xE9t\xE9=1\r\n[Police]\r\nnom=\xC9l\xE9gante\r\ncouleur=\x80\r\n"},
  };
}

class IniWriting : public ::testing::TestWithParam<Store> {
 protected:
  // Wine's profile functions rewrite the whole file from what they parsed (blank lines dropped,
  // blanks around "=" removed, every line ending made CR LF); Windows edits only the key's line.
  bool RewritesWholeFile() const {
    return GetParam() == Store::kProfile && testing::RunningUnderWine();
  }
};

TEST_P(IniWriting, RestOfTheFileSurvivesByteForByte) {
  TempDir dir;
  int n = 0;
  for (const WriteCase& c : WriteCases()) {
    SCOPED_TRACE(c.label);
    // A file for each case, 0.ini, 1.ini and so on, so that no case starts from what another
    // wrote.
    std::string path = dir.Write(std::to_string(n++) + ".ini", c.before);
    // The store is a temporary: its destructor has run by the end of this statement, before the
    // file is read back.
    testing::MakeStore(GetParam(), path)->WriteString(c.section, c.key, c.value);
    std::string after = TempDir::Read(path);
    if (RewritesWholeFile()) {
      // Both texts go through the same lookup, so the layout may differ but the value found must
      // not.
      EXPECT_EQ(FindIniValue(after, c.section, c.key), FindIniValue(c.after, c.section, c.key));
    } else {
      EXPECT_EQ(after, c.after);
    }
  }
}

TEST_P(IniWriting, SavingCreatesAMissingFile) {
  TempDir dir;
  std::string path = (dir.path() / "jacassine.ini").string();
  // Without a third argument the save leaves out the [Veille] keys, so four keys in two sections
  // are expected.
  SaveSettingsTo(Settings{}, *testing::MakeStore(GetParam(), path));
  EXPECT_EQ(TempDir::Read(path),
            "[Tirage]\r\nIntervalle=4000\r\n[Police]\r\ncouleur=255\r\ntaille=20\r\nnom=Arial\r\n");
  // Nothing else is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// An exception of another type passes through and fails the test as well. ADD_FAILURE does not
// stop the test, so the caller's checks of what is left on disk still run.
void ExpectWriteError(Store store, const std::string& path) {
  try {
    SaveSettingsTo(Settings{}, *testing::MakeStore(store, path));
    ADD_FAILURE() << "no error for " << path;
  } catch (const WriteError& error) {
    // The literal is cut after \xE9 because the c that follows is a hexadecimal digit and would be
    // taken into the escape.
    EXPECT_EQ(std::string(error.what()),
              "Ne peut \xE9"
              "crire dans " +
                  path);
  }
}

TEST_P(IniWriting, FolderInPlaceOfTheFile) {
  TempDir dir;
  std::filesystem::path folder = dir.path() / "jacassine.ini";
  std::filesystem::create_directories(folder);
  // Something to lose: a save that swapped the folder for a file would take this one with it.
  dir.Write("jacassine.ini/garde.txt", "garde");
  ExpectWriteError(GetParam(), folder.string());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(TempDir::Read((folder / "garde.txt").string()), "garde");
  // The iterator does not go down into folders, so the one entry is the folder itself and
  // garde.txt is not counted.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_P(IniWriting, MissingFolder) {
  TempDir dir;
  std::filesystem::path path = dir.path() / "absent" / "jacassine.ini";
  ExpectWriteError(GetParam(), path.string());
  // The save must fail without creating the parent folder on its way.
  EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

TEST_P(IniWriting, ReadOnlyFile) {
  if (RewritesWholeFile())
    GTEST_SKIP() << "Wine running as root writes through the read-only attribute";
  TempDir dir;
  // 5000 differs from the default 4000 that ExpectWriteError saves, so a write that got through
  // would change the bytes.
  const std::string before = "; ne pas toucher\r\n[Tirage]\r\nIntervalle=5000\r\n";
  std::string path = dir.Write("jacassine.ini", before);
  // Read-only for everyone, the superuser included: no write permission bit, which is also what
  // Windows' read-only attribute maps to under Wine.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  ExpectWriteError(GetParam(), path);
  EXPECT_EQ(TempDir::Read(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniFileWriting, AUtf16FileIsLeftAlone) {
  TempDir dir;
  // The length is given because a plain literal would end at the first zero byte, after three
  // bytes. A byte-order mark of two bytes and five characters of two bytes each make 12.
  const std::string utf16("\xFF\xFE[\0P\0]\0\r\0\n\0", 12);
  std::string path = dir.Write("jacassine.ini", utf16);
  EXPECT_THROW(IniFile(path).WriteString("Police", "nom", "B"), WriteError);
  EXPECT_EQ(TempDir::Read(path), utf16);
}

#ifndef _WIN32
TEST(IniFileWriting, ASymbolicLinkStaysALink) {
  TempDir dir;
  std::string target = dir.Write("vrai.ini", "[Police]\r\nnom=A\r\n");
  std::filesystem::path link = dir.path() / "jacassine.ini";
  std::filesystem::create_symlink("vrai.ini", link);
  // The save goes through the link's path; putting a new file at that path would turn the link
  // into an ordinary file and leave vrai.ini with its old value.
  IniFile(link.string()).WriteString("Police", "nom", "B");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(TempDir::Read(target), "[Police]\r\nnom=B\r\n");
}
#endif

INSTANTIATE_TEST_SUITE_P(Stores, IniWriting, ::testing::ValuesIn(testing::AllStores()),
                         [](const auto& p) { return testing::StoreName(p.param); });

}  // namespace
}  // namespace jacassine::settings
