/*
 * Works out file paths from the executable's path or from the environment, depending on how the
 * program was built. The public functions choose between the portable rule, which only swaps an
 * extension, and the installed rule, which joins folders from the XDG variables. The environment
 * is read again on each call, and only the saving variant creates anything on disk.
 */
#include "app/file_locations.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace jacassine::app {
namespace {

constexpr std::string_view kFolderName = "jacassine";
constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

// An unset variable and an empty one both come back as "", so callers treat them alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The base directory conventions ignore relative paths.
bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Tries $HOME, then the user's entry in the password database, then settles for the root folder,
// so the result is never an empty $HOME.
std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
#ifndef _WIN32
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
#endif
  return "/";
}

// Adds a slash only where one is lacking; an empty folder gives "/name", not a relative path.
std::string Join(std::string folder, std::string_view name) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += name;
  return folder;
}

std::vector<std::string> DataFolders() {
  std::string list = Environment("XDG_DATA_DIRS");
  std::vector<std::string> folders;
  auto split = [&folders](std::string_view text) {
    while (!text.empty()) {
      std::size_t colon = text.find(':');
      std::string entry(text.substr(0, colon));
      // Empty and relative entries are dropped: "/a::b:/c" gives "/a" and "/c".
      if (IsAbsolute(entry)) folders.push_back(std::move(entry));
      if (colon == std::string_view::npos) break;
      text.remove_prefix(colon + 1);
    }
  };
  split(list);
  // Tested on the result, not on the variable, so a list holding only relative paths also falls
  // back to the defaults. The returned list is therefore never empty.
  if (folders.empty()) split(kDefaultDataDirs);
  return folders;
}

bool IsFile(const std::string& path) {
  // With an error code the query does not throw for a path that cannot be examined; it just counts
  // as no file.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string ReplaceExtension(const std::string& path, std::string_view extension) {
  std::size_t name = path.find_last_of("/\\");
  name = name == std::string::npos ? 0 : name + 1;
  std::size_t dot = path.rfind('.');
  // A dot before the file name belongs to a folder: in "/opt/app.d/jacassine" the dot is at 8 and
  // the name starts at 11, so nothing is cut and the extension is appended.
  std::string result = dot != std::string::npos && dot >= name ? path.substr(0, dot) : path;
  result += extension;
  return result;
}

bool IsInstalledBuild() {
#ifdef JACASSINE_INSTALLED
  return true;
#else
  return false;
#endif
}

std::string GrammarFile(const std::string& executable_path) {
  return IsInstalledBuild() ? InstalledGrammarFile() : PortableGrammarFile(executable_path);
}

std::string SettingsFile(const std::string& executable_path) {
  return IsInstalledBuild() ? InstalledSettingsFile() : PortableSettingsFile(executable_path);
}

std::string SettingsFileForSaving(const std::string& executable_path) {
  return IsInstalledBuild() ? InstalledSettingsFileForSaving()
                            : PortableSettingsFile(executable_path);
}

std::string PortableGrammarFile(const std::string& executable_path) {
  return ReplaceExtension(executable_path, ".gra");
}

std::string PortableSettingsFile(const std::string& executable_path) {
  return ReplaceExtension(executable_path, ".ini");
}

std::string UserConfigHome() {
  std::string config = Environment("XDG_CONFIG_HOME");
  return IsAbsolute(config) ? config : Join(HomeFolder(), ".config");
}

std::string UserConfigFolder() { return Join(UserConfigHome(), kFolderName); }

std::string InstalledSettingsFile() { return Join(UserConfigFolder(), "jacassine.ini"); }

std::string InstalledSettingsFileForSaving() {
  std::error_code ignored;
  // Makes missing parent folders too, and is harmless when the folder already exists.
  std::filesystem::create_directories(UserConfigFolder(), ignored);
  return InstalledSettingsFile();
}

std::string InstalledGrammarFile() {
  std::string user = Join(UserConfigFolder(), "jacassine.gra");
  if (IsFile(user)) return user;
  std::string last;
  for (const std::string& folder : DataFolders()) {
    // Kept outside the loop so that the last path tried can still be returned when no folder has
    // the file.
    last = Join(Join(folder, kFolderName), "jacassine.gra");
    if (IsFile(last)) return last;
  }
  return last;
}

}  // namespace jacassine::app
