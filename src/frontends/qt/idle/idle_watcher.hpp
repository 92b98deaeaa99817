// The idle watcher, `jacassine --idle [SECONDS]`: no widgets (the saver is its child), the desktop
// asked for idle through the first source it offers, the session bus's screen saver service, one
// watcher a session, and the setting followed while it runs.
#pragma once

#include <string>
#include <vector>

namespace jacassine::platform::qt::idle {

// The whole program; returns the exit status: 0, 1 for an error of the session or the settings
// file, 2 for a command line it does not take.
int RunIdleWatcher(int argc, char** argv, const std::vector<std::string>& arguments);

}  // namespace jacassine::platform::qt::idle
