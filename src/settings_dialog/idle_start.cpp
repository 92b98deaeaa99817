#include "settings_dialog/idle_start.hpp"

#include <filesystem>
#include <system_error>

#include "app/file_locations.hpp"
#include "settings/file_replace.hpp"
#include "settings/write_error.hpp"

namespace jacassine::settings_dialog {

std::string AutostartEntryPath() {
  return (std::filesystem::path(app::UserConfigHome()) / "autostart" / "jacassine-idle.desktop")
      .string();
}

std::string ExecArgument(std::string_view argument) {
  // The Exec key's own rules first: quoted, with ", `, $ and \ escaped, and % doubled (a field
  // code otherwise).
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  quoted += '"';
  // Then the escapes of every string value of an entry.
  std::string escaped;
  for (char c : quoted) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string AutostartExec(std::string_view executable_path) {
  if (executable_path.find('%') == std::string_view::npos)
    return ExecArgument(executable_path) + " --idle";
  // GLib's launchers look for the program named first before they undo "%%", and find none: the
  // shell, which they find, is given the path as an argument.
  return "/bin/sh -c " + ExecArgument("exec \"$0\" --idle") + " " + ExecArgument(executable_path);
}

std::string AutostartEntry(std::string_view executable_path) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Jacassine\n"
         "Comment=D\xC3\xA9marre l'\xC3\xA9"
         "conomiseur d'\xC3\xA9"
         "cran apr\xC3\xA8s le temps d'inactivit\xC3\xA9 choisi\n"
         "Exec=" +
         AutostartExec(executable_path) +
         "\n"
         "Icon=jacassine\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n";
}

void WriteAutostartEntry(const std::string& executable_path) {
  const std::string path = AutostartEntryPath();
  std::error_code ignored;  // a folder that cannot be made is left to the write, which says so
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (!settings::ReplaceFileContents(path, AutostartEntry(executable_path)))
    throw settings::WriteError(path);
}

void RemoveAutostartEntry() {
  const std::string path = AutostartEntryPath();
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) throw settings::WriteError(path);
}

}  // namespace jacassine::settings_dialog
