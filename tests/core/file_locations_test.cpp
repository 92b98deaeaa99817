#include "app/file_locations.hpp"

#include <gtest/gtest.h>

namespace jacassine::app {
namespace {

TEST(FileLocations, OnlyTheLastExtensionOfTheFileNameIsReplaced) {
  EXPECT_EQ(ReplaceExtension("C:\\Windows\\jacassine.scr", ".gra"), "C:\\Windows\\jacassine.gra");
  EXPECT_EQ(ReplaceExtension("/opt/j/jacassine", ".gra"), "/opt/j/jacassine.gra");
  EXPECT_EQ(ReplaceExtension("/opt/j.d/jacassine", ".ini"), "/opt/j.d/jacassine.ini");
  EXPECT_EQ(ReplaceExtension("a.b.scr", ".gra"), "a.b.gra");
}

TEST(FileLocations, GrammarAndSettingsAreNamedAfterTheExecutable) {
  EXPECT_EQ(GrammarFile("C:\\Windows\\jacassine.scr"), "C:\\Windows\\jacassine.gra");
  EXPECT_EQ(SettingsFile("C:\\Windows\\jacassine.scr"), "C:\\Windows\\jacassine.ini");
  EXPECT_EQ(SettingsFile("/usr/bin/jacassine"), "/usr/bin/jacassine.ini");
  EXPECT_EQ(SettingsFile("/opt/v1.2/jacassine"), "/opt/v1.2/jacassine.ini");
}

}  // namespace
}  // namespace jacassine::app
