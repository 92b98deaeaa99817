#include "app/file_locations.hpp"

namespace jacassine::app {

std::string ReplaceExtension(const std::string& path, std::string_view extension) {
  std::size_t name = path.find_last_of("/\\");
  name = name == std::string::npos ? 0 : name + 1;
  std::size_t dot = path.rfind('.');
  std::string result = dot != std::string::npos && dot >= name ? path.substr(0, dot) : path;
  result += extension;
  return result;
}

std::string GrammarFile(const std::string& executable_path) {
  return ReplaceExtension(executable_path, ".gra");
}

std::string SettingsFile(const std::string& executable_path) {
  return ReplaceExtension(executable_path, ".ini");
}

}  // namespace jacassine::app
