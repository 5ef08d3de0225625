// The resolution a window is shown at, for the windows of the Win32 backend.
#pragma once

#include "Win32Api.h"

// The window's dots per inch: its own where Windows knows them per window (GetDpiForWindow, Windows
// 10 1607 on, looked up so that the program still starts without it), else the screen's; 96 when
// neither is known. With a null window, the screen's.
UINT WindowDpi(HWND window);

// The outer size of a window of that style (without a menu bar) whose client area is width x height
// device pixels at dpi: its frame at that resolution where Windows tells it (Windows 10 1607 on),
// else at the screen's.
SIZE FrameSize(int width, int height, DWORD style, DWORD exStyle, UINT dpi);
