// A helper of the window tests: asks the running program's main window to close, as its title
// bar's close button does (WM_CLOSE), and not through the popup menu, which would need clicks.
// Given "move X Y" it moves the window's top left corner to that screen point instead (device
// pixels), and given "minimize" it minimises the window as its title bar's button does. Waits up to
// ten seconds for the window; exit status 0 when the window was asked, 1 when no window was found,
// 2 for arguments it does not know.
#include <cstdlib>
#include <cstring>

#include "Win32Api.h"
#include "Win32FormWindow.h"

int main(int argc, char** argv) {
  const bool move = argc == 4 && std::strcmp(argv[1], "move") == 0;
  const bool minimize = argc == 2 && std::strcmp(argv[1], "minimize") == 0;
  if (argc > 1 && !move && !minimize) return 2;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (HWND window = FindWindowW(kFormWindowClass, nullptr)) {
      if (move) {
        SetWindowPos(window, nullptr, std::atoi(argv[2]), std::atoi(argv[3]), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      } else if (minimize) {
        PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      } else {
        PostMessageW(window, WM_CLOSE, 0, 0);
      }
      return 0;
    }
    Sleep(100);
  }
  return 1;
}
