// A stand-in for the shell's preview: a grey 152 x 112 window at (200, 150) that starts the saver
// with the preview switch and its own handle, then takes commands on stdin: "destroy" destroys
// the window and reports how long DestroyWindow took ("destroyed MS") and how long after that the
// preview ended ("ended MS", or "running" after 5 s);
// "children" lists the window's children ("child CLASS STYLE WIDTHxHEIGHT", then "end"); "quit"
// ends. Usage: preview_host SAVER SWITCH (SWITCH is "/p" or "/p:"). Prints "started PID".
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr UINT kDestroy = WM_APP + 1;
HWND g_host = nullptr;

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  char name[64] = "";
  GetClassNameA(child, name, sizeof name);
  RECT rect{};
  GetClientRect(child, &rect);
  std::printf("child %s %08lx %ldx%ld\n", name,
              static_cast<unsigned long>(GetWindowLongA(child, GWL_STYLE)), rect.right - rect.left,
              rect.bottom - rect.top);
  return TRUE;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kDestroy) {
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

DWORD WINAPI ReadCommands(LPVOID process) {
  char line[128];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    if (std::strncmp(line, "destroy", 7) == 0) {
      const ULONGLONG start = GetTickCount64();
      SendMessageA(g_host, kDestroy, 0, 0);
      const ULONGLONG destroyed = GetTickCount64();
      std::printf("destroyed %llu\n", destroyed - start);
      if (WaitForSingleObject(static_cast<HANDLE>(process), 5000) == WAIT_OBJECT_0) {
        std::printf("ended %llu\n", GetTickCount64() - destroyed);
      } else {
        std::printf("running\n");
      }
      std::fflush(stdout);
    } else if (std::strncmp(line, "children", 8) == 0) {
      EnumChildWindows(g_host, PrintChild, 0);
      std::printf("end\n");
      std::fflush(stdout);
    } else if (std::strncmp(line, "quit", 4) == 0) {
      break;
    }
  }
  ExitProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  WNDCLASSA cls{};
  cls.lpfnWndProc = HostProc;
  cls.hInstance = GetModuleHandleA(nullptr);
  cls.hbrBackground = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
  cls.lpszClassName = "preview host";
  RegisterClassA(&cls);
  g_host =
      CreateWindowExA(0, cls.lpszClassName, "preview host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                      200, 150, 152, 112, nullptr, nullptr, cls.hInstance, nullptr);
  UpdateWindow(g_host);

  // As the shell writes it: the handle in decimal, after a space or a colon.
  std::string command = std::string("\"") + argv[1] + "\" " + argv[2];
  if (command.back() != ':') command += ' ';
  command += std::to_string(reinterpret_cast<UINT_PTR>(g_host));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::printf("not started\n");
    return 1;
  }
  std::printf("started %lu\n", process.dwProcessId);
  std::fflush(stdout);
  CreateThread(nullptr, 0, ReadCommands, process.hProcess, 0, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
