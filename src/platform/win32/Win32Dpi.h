// The resolution a window is shown at, for the windows of the Win32 backend.
#pragma once

#include "Win32Api.h"

// The window's dots per inch: its own where Windows knows them per window (GetDpiForWindow, Windows
// 10 1607 on, looked up so that the program still starts without it), else the screen's; 96 when
// neither is known. With a null window, the screen's.
UINT WindowDpi(HWND window);
