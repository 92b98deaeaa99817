// A top-level window of another process, for the saver's end-to-end test: a plain white window
// of 300 x 200 at (400, 300), shown and brought to the foreground as an application's window
// would be, once the saver runs. Prints the class of each visible top-level window the system
// puts above it ("above: CLASS"), then "shown", and keeps it until its standard input closes.
#include <windows.h>

#include <cstdio>

namespace {

DWORD WINAPI WaitForInputEnd(LPVOID) {
  char line[64];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
  }
  ExitProcess(0);
}

}  // namespace

int main() {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = DefWindowProcA;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  window_class.lpszClassName = "other window";
  RegisterClassA(&window_class);
  HWND window = CreateWindowExA(0, window_class.lpszClassName, "other", WS_POPUP, 400, 300, 300,
                                200, nullptr, nullptr, window_class.hInstance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  BringWindowToTop(window);
  UpdateWindow(window);
  // Where the system puts it: the top-level windows in z-order, from the top, until this one.
  for (HWND above = GetTopWindow(nullptr); above != nullptr && above != window;
       above = GetWindow(above, GW_HWNDNEXT)) {
    char name[64] = "";
    GetClassNameA(above, name, sizeof name);
    if (IsWindowVisible(above)) std::printf("above: %s\n", name);
  }
  std::printf("shown\n");
  std::fflush(stdout);
  CreateThread(nullptr, 0, WaitForInputEnd, nullptr, 0, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
