// The saver's entry: the command line as Windows gives it, split as start-up expects, over the
// Win32 platform.
#include "frontends/win32/windows_api.hpp"

#include "frontends/win32/win32_platform.hpp"
#include "startup/startup.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  jacassine::platform::win32::Win32Platform platform(instance);
  const auto arguments =
      jacassine::startup::SplitArguments(jacassine::startup::SkipProgramName(GetCommandLineA()));
  return jacassine::startup::RunStartup(platform, arguments);
}
