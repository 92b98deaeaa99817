// Another process acting on the saver's window, for the attacks end-to-end test:
//   window_rival ACTION CLASS   hide, move (off the screen), lower (to the bottom) or untop (out of
//                               the topmost band) the top-level window of CLASS; prints "done"
//   window_rival raise CLASS    shows a topmost window of its own and brings it to the front ten
//                               times, 50 ms apart; prints "done" and keeps it 5 s more
//   window_rival state CLASS    prints "visible=V topmost=T rect=L,T,R,B first=F": F is 1 when no
//                               visible window of another process lies above it
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  HWND window = FindWindowA(argv[2], nullptr);
  if (window == nullptr) {
    std::printf("none\n");
    return 1;
  }
  const char* action = argv[1];
  constexpr UINT kKeep = SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE;
  if (std::strcmp(action, "hide") == 0) {
    ShowWindow(window, SW_HIDE);
  } else if (std::strcmp(action, "move") == 0) {
    SetWindowPos(window, nullptr, 3000, 3000, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER);
  } else if (std::strcmp(action, "lower") == 0) {
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, kKeep);
  } else if (std::strcmp(action, "untop") == 0) {
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
  } else if (std::strcmp(action, "raise") == 0) {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    window_class.lpszClassName = "rival";
    RegisterClassA(&window_class);
    HWND own = CreateWindowExA(WS_EX_TOPMOST, "rival", "rival", WS_POPUP | WS_VISIBLE, 400, 300,
                               300, 200, nullptr, nullptr, window_class.hInstance, nullptr);
    for (int i = 0; i < 10; ++i) {
      SetWindowPos(own, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
      SetForegroundWindow(own);
      const DWORD until = GetTickCount() + 50;
      MSG message;
      while (GetTickCount() < until) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(5);
      }
    }
    std::printf("done\n");
    std::fflush(stdout);
    const DWORD until = GetTickCount() + 5000;
    MSG message;
    while (GetTickCount() < until) {
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      Sleep(10);
    }
    return 0;
  } else if (std::strcmp(action, "state") == 0) {
    RECT rect{};
    GetWindowRect(window, &rect);
    DWORD saver = 0;
    GetWindowThreadProcessId(window, &saver);
    int first = 1;
    for (HWND above = GetWindow(window, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
      DWORD process = 0;
      GetWindowThreadProcessId(above, &process);
      if (process != saver && IsWindowVisible(above)) first = 0;
    }
    std::printf("visible=%d topmost=%d rect=%ld,%ld,%ld,%ld first=%d\n",
                IsWindowVisible(window) ? 1 : 0,
                (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 ? 1 : 0, rect.left,
                rect.top, rect.right, rect.bottom, first);
    return 0;
  } else {
    return 2;
  }
  std::printf("done\n");
  return 0;
}
