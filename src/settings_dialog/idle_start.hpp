// Turning the idle start on and off where the dialog offers it (Linux): the XDG autostart entry
// that starts the idle watcher, `jacassine --idle`, at every login.
#pragma once

#include <string>
#include <string_view>

namespace jacassine::settings_dialog {

// $XDG_CONFIG_HOME/autostart/jacassine-idle.desktop (~/.config when the variable is unset).
std::string AutostartEntryPath();

// `argument` as one argument of a desktop entry's Exec key: in double quotes, with the characters
// the quoting reserves escaped, "%" doubled, then escaped as the entry's strings are (a backslash
// doubled, a line break as "\n"). Any path reads back as itself, blanks, quotes and "$" included.
std::string ExecArgument(std::string_view argument);

// The Exec key's value that runs `executable_path --idle`: the path as ExecArgument gives it or,
// when it holds a "%", given to /bin/sh (see the comment in the code).
std::string AutostartExec(std::string_view executable_path);

// The autostart entry's text for the program at `executable_path` (its bytes as the file system
// has them).
std::string AutostartEntry(std::string_view executable_path);

// Writes the entry at AutostartEntryPath(), its folder made when missing, as one replacement of
// the file. Raises settings::WriteError, naming the entry, when it cannot be written.
void WriteAutostartEntry(const std::string& executable_path);

// Removes the entry when there is one. Raises settings::WriteError, naming the entry, when it is
// there and cannot be removed.
void RemoveAutostartEntry();

}  // namespace jacassine::settings_dialog
