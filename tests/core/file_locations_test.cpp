/*
 * Checks how the program finds its grammar and settings files, by two rules. The portable rule
 * swaps the extension of the executable's path. The installed rule reads HOME and the XDG
 * variables, which the fixture points into a temporary folder so that results don't depend on the
 * account running the tests, except where system defaults are wanted. Tests then override single
 * variables and add grammar files to see which path wins. The last test checks which rule the
 * current build follows.
 */
#include "app/file_locations.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace jacassine::app {
namespace {

using jacassine::testing::TempDir;
#ifndef _WIN32
using jacassine::testing::ScopedEnv;
#endif

// The dot must belong to the file name: in "/opt/j.d/jacassine" the only dot is in a folder, so
// ".ini" is appended instead of cutting the path at "j".
TEST(FileLocations, OnlyTheLastExtensionOfTheFileNameIsReplaced) {
  EXPECT_EQ(ReplaceExtension("C:\\Windows\\jacassine.scr", ".gra"), "C:\\Windows\\jacassine.gra");
  EXPECT_EQ(ReplaceExtension("/opt/j/jacassine", ".gra"), "/opt/j/jacassine.gra");
  EXPECT_EQ(ReplaceExtension("/opt/j.d/jacassine", ".ini"), "/opt/j.d/jacassine.ini");
  EXPECT_EQ(ReplaceExtension("a.b.scr", ".gra"), "a.b.gra");
}

TEST(FileLocations, PortableGrammarAndSettingsAreNamedAfterTheExecutable) {
  EXPECT_EQ(PortableGrammarFile("C:\\Windows\\jacassine.scr"), "C:\\Windows\\jacassine.gra");
  EXPECT_EQ(PortableSettingsFile("C:\\Windows\\jacassine.scr"), "C:\\Windows\\jacassine.ini");
  EXPECT_EQ(PortableSettingsFile("/usr/bin/jacassine"), "/usr/bin/jacassine.ini");
  EXPECT_EQ(PortableSettingsFile("/opt/v1.2/jacassine"), "/opt/v1.2/jacassine.ini");
}

#ifndef _WIN32
// A scratch home and two data folders, with the environment pointing at them.
class InstalledLocations : public ::testing::Test {
 protected:
  // The path converts to std::string implicitly because POSIX paths hold char. The folder itself
  // is not created here, which ThisBuildPicksItsRule relies on.
  std::string Home() const { return root_.path() / "home"; }
  std::string Data(int n) const { return root_.path() / ("data" + std::to_string(n)); }
  std::string PutGrammar(const std::string& folder) const {
    std::filesystem::create_directories(folder + "/jacassine");
    std::string file = folder + "/jacassine/jacassine.gra";
    // Write is given a path relative to the scratch folder, so the absolute one is converted back
    // first.
    root_.Write(std::filesystem::relative(file, root_.path()).string(), "[Phrase]\n \"x\"\n;\n");
    return file;
  }

  // Must stay declared before the variables below: members are initialised in declaration order,
  // and Home() and Data() read root_.
  TempDir root_;
  ScopedEnv home_{"HOME", Home()};
  ScopedEnv config_{"XDG_CONFIG_HOME", std::nullopt};
  ScopedEnv data_{"XDG_DATA_DIRS", Data(1) + ":" + Data(2)};
};

TEST_F(InstalledLocations, SettingsGoToTheConfigFolderOrTheHomesDotConfig) {
  EXPECT_EQ(InstalledSettingsFile(), Home() + "/.config/jacassine/jacassine.ini");
  // A relative XDG_CONFIG_HOME is ignored, as the base directory conventions say; so is an empty
  // one.
  for (const char* ignored : {"", "relative/config"}) {
    ScopedEnv config("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(InstalledSettingsFile(), Home() + "/.config/jacassine/jacassine.ini") << ignored;
  }
  // The trailing slash must not be doubled in the result.
  ScopedEnv config("XDG_CONFIG_HOME", root_.path().string() + "/cfg/");
  EXPECT_EQ(InstalledSettingsFile(), root_.path().string() + "/cfg/jacassine/jacassine.ini");
  // Without HOME, the account's home folder.
  ScopedEnv no_config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv no_home("HOME", std::nullopt);
  EXPECT_EQ(InstalledSettingsFile(),
            std::string(getpwuid(getuid())->pw_dir) + "/.config/jacassine/jacassine.ini");
}

TEST_F(InstalledLocations, GrammarFromTheUserFirstThenTheFirstDataFolderThatHasOne) {
  // None anywhere: the error names the last data folder's copy, the system's.
  EXPECT_EQ(InstalledGrammarFile(), Data(2) + "/jacassine/jacassine.gra");
  // Grammars are added from the lowest priority to the highest, so each new one has to win over
  // those already present.
  std::string second = PutGrammar(Data(2));
  EXPECT_EQ(InstalledGrammarFile(), second);
  std::string first = PutGrammar(Data(1));
  EXPECT_EQ(InstalledGrammarFile(), first);
  std::string user = PutGrammar(Home() + "/.config");
  EXPECT_EQ(InstalledGrammarFile(), user);
  // A folder in the grammar's place is not a grammar.
  std::filesystem::remove(user);
  std::filesystem::create_directory(user);
  EXPECT_EQ(InstalledGrammarFile(), first);
}

TEST_F(InstalledLocations, DataFoldersDefaultToTheSystemsWhenUnsetOrAllRelative) {
  for (std::optional<std::string> dirs :
       {std::optional<std::string>{}, std::optional<std::string>{""},
        std::optional<std::string>{"share:also/relative"}}) {
    ScopedEnv data("XDG_DATA_DIRS", dirs);
    std::string found = InstalledGrammarFile();
    // Which default folder is named depends on the machine: /usr/local/share wins if a grammar is
    // installed there, otherwise the last folder is named even without one.
    EXPECT_TRUE(found == "/usr/local/share/jacassine/jacassine.gra" ||
                found == "/usr/share/jacassine/jacassine.gra")
        << found;
  }
  // Empty and relative entries are skipped, the rest kept in order.
  std::string second = PutGrammar(Data(2));
  // Leading, doubled and trailing colons produce the empty entries. Data(1) holds no grammar here,
  // so the search must pass over it to reach Data(2).
  ScopedEnv data("XDG_DATA_DIRS", "::relative:" + Data(1) + "::" + Data(2) + ":");
  EXPECT_EQ(InstalledGrammarFile(), second);
}

TEST_F(InstalledLocations, TheFirstSaveMakesTheConfigFolder) {
  // Neither cfg nor its jacassine subfolder exists yet, so both levels have to be made.
  ScopedEnv config("XDG_CONFIG_HOME", root_.path().string() + "/cfg");
  EXPECT_EQ(InstalledSettingsFileForSaving(),
            root_.path().string() + "/cfg/jacassine/jacassine.ini");
  EXPECT_TRUE(std::filesystem::is_directory(root_.path() / "cfg/jacassine"));
  // A file where the folder should be: nothing thrown, the path still named for the save's error.
  root_.Write("blocked", "not a folder");
  ScopedEnv blocked("XDG_CONFIG_HOME", root_.path().string() + "/blocked");
  EXPECT_EQ(InstalledSettingsFileForSaving(),
            root_.path().string() + "/blocked/jacassine/jacassine.ini");
}

TEST_F(InstalledLocations, ThisBuildPicksItsRule) {
  std::string exe = root_.path().string() + "/bin/jacassine";
  if (IsInstalledBuild()) {
    EXPECT_EQ(SettingsFile(exe), InstalledSettingsFile());
    EXPECT_EQ(GrammarFile(exe), InstalledGrammarFile());
  } else {
    EXPECT_EQ(SettingsFileForSaving(exe), root_.path().string() + "/bin/jacassine.ini");
    EXPECT_EQ(GrammarFile(exe), root_.path().string() + "/bin/jacassine.gra");
    // Asking where to save under the portable rule must leave no folder behind in the user's home.
    EXPECT_FALSE(std::filesystem::exists(Home()));
  }
}
#endif

}  // namespace
}  // namespace jacassine::app
