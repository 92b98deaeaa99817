// The saver's entry: the command line as Windows gives it, split as start-up expects, over the
// Win32 platform.
#include "platform/win32/windows_api.hpp"

#include "app/startup.hpp"
#include "platform/win32/win32_platform.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  jacassine::platform::win32::Win32Platform platform(instance);
  const auto arguments =
      jacassine::app::SplitArguments(jacassine::app::SkipProgramName(GetCommandLineA()));
  return jacassine::app::RunStartup(platform, arguments);
}
