// Where the program finds its files. A portable program (a build folder, a copy in a folder of the
// user's own, every Windows program) keeps them beside the executable, named after it. An
// installed program (built with JACASSINE_INSTALLED for a system package) cannot write beside
// itself: it keeps the settings in the user's configuration folder and reads the grammar from
// there when the user has put one, else from the system's data folders.
#pragma once

#include <string>
#include <string_view>

namespace jacassine::app {

// `path` with the last extension of its file name replaced by `extension`, or `extension`
// appended when the file name has none.
std::string ReplaceExtension(const std::string& path, std::string_view extension);

// True in a program built to be installed system-wide.
bool IsInstalledBuild();

// The grammar file of the program at `executable_path`, by the rule of this build.
std::string GrammarFile(const std::string& executable_path);

// The settings file of the program at `executable_path`, by the rule of this build.
std::string SettingsFile(const std::string& executable_path);

// SettingsFile, with its folder made first when an installed program saves for the first time.
std::string SettingsFileForSaving(const std::string& executable_path);

// The portable rule: the executable's path with the extension replaced by ".gra" or ".ini".
std::string PortableGrammarFile(const std::string& executable_path);
std::string PortableSettingsFile(const std::string& executable_path);

// The user's configuration folder of the XDG base directories: $XDG_CONFIG_HOME, or ~/.config
// when that is unset (or not absolute).
std::string UserConfigHome();
// The installed rule, after the XDG base directories. The user's folder is
// UserConfigHome()/jacassine.
std::string UserConfigFolder();
// $XDG_CONFIG_HOME/jacassine/jacassine.ini.
std::string InstalledSettingsFile();
// The same, with its folder made first (the first save); a folder that cannot be made is left to
// the save, whose error names the file.
std::string InstalledSettingsFileForSaving();
// The user's jacassine.gra when it exists, else the first jacassine/jacassine.gra found in
// $XDG_DATA_DIRS (/usr/local/share:/usr/share when unset). When there is none, the last of the
// data folders' paths, so that the error names the system's copy that is missing.
std::string InstalledGrammarFile();

}  // namespace jacassine::app
