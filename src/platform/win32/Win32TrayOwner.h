// What the notification-area icon needs of the window it stands for: the window's DPI, by which the
// icon takes its size, and the window's popup menu for a right click. The window hands these to
// Win32TrayHost as two functions, so the icon knows nothing of the window class.
#pragma once

#include <functional>

#include "Win32Api.h"

struct Win32TrayOwner {
  // The window's dots per inch.
  std::function<UINT()> Dpi;
  // A right click on the icon at a screen point in device pixels: the window's popup menu opens
  // there, with the window in the foreground (else the menu would not close on a click elsewhere).
  std::function<void(int deviceX, int deviceY)> OpenMenu;
};
