// Where the program finds its files: beside the executable, named after it.
#pragma once

#include <string>
#include <string_view>

namespace jacassine::app {

// `path` with the last extension of its file name replaced by `extension`, or `extension`
// appended when the file name has none.
std::string ReplaceExtension(const std::string& path, std::string_view extension);

// The grammar file of an executable: its path with the extension replaced by ".gra".
std::string GrammarFile(const std::string& executable_path);

// The settings file of an executable: its path with the extension replaced by ".ini".
std::string SettingsFile(const std::string& executable_path);

}  // namespace jacassine::app
