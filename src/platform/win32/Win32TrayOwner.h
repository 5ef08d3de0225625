// What the notification-area icon needs of the window it stands for: the window's DPI, by which the
// icon takes its size, and the window's popup menu for a right click. Win32TrayHost knows its
// window only through this, so the icon does not depend on the window class.
#pragma once

#include "Win32Api.h"

class Win32TrayOwner {
 public:
  // The window's dots per inch.
  virtual UINT TrayDpi() const = 0;
  // A right click on the icon at a screen point in device pixels: the window's popup menu opens
  // there, with the window in the foreground (else the menu would not close on a click elsewhere).
  virtual void OpenTrayMenu(int deviceX, int deviceY) = 0;

 protected:
  ~Win32TrayOwner() = default;
};
