// Asks the running Windows program's window to repaint both its areas whole, a number of times, a
// moment apart: what the window does when its picture is invalidated, without a new size. Used by
// scripts/measure-scaled-repaint.sh, which compiles it with mingw-w64 and reads the program's CPU
// time around it.
//
//   redraw_window.exe COUNT [GAP_MS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1;
  const int gapMs = argc > 2 ? std::atoi(argv[2]) : 200;
  HWND window = FindWindowW(L"OrvantiForm", nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "redraw_window: no Orvanti window\n");
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(static_cast<DWORD>(gapMs));
  }
  return 0;
}
