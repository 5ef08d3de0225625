// A helper of the window test: asks the running program's main window to close, as its title
// bar's close button does (WM_CLOSE), and not through the popup menu, which would need clicks.
// Waits up to ten seconds for the window; exit status 0 when the message was posted, 1 when no
// window was found.
#include "Win32Api.h"
#include "Win32FormWindow.h"

int main() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (HWND window = FindWindowW(kFormWindowClass, nullptr)) {
      PostMessageW(window, WM_CLOSE, 0, 0);
      return 0;
    }
    Sleep(100);
  }
  return 1;
}
