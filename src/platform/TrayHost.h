// The notification-area ("tray") icon of the main window and the platform's notices, as the
// window logic sees them. No toolkit type here: each backend implements TrayHost beside its
// FormHost (FormHost::Tray()); tests hand the logic a fake one. README.md here is the contract.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "Canvas.h"

// Draws the icon's picture on a canvas of size × size pixels, cleared to white. The pixels are the
// icon's own (no scaling underneath), so a picture drawn for the size is sharp.
using TrayIconPainter = std::function<void(Canvas& canvas, int size)>;

// What the icon tells its logic, on the GUI thread.
class TrayEvents {
 public:
  virtual ~TrayEvents() = default;
  // The icon was clicked with the left button (or chosen with the keyboard). A right click never
  // comes here: the backend opens the window's popup menu for it (FormHost::PopupMenu).
  virtual void OnTrayClick() = 0;
};

class TrayHost {
 public:
  virtual ~TrayHost() = default;

  // Where the icon's clicks go; null for nowhere. Valid until set again or the window goes.
  virtual void SetEvents(TrayEvents* events) = 0;

  // True when the desktop has a notification area now. Without one, ShowIcon and Notify show
  // nothing and log nothing; the backend shows the icon once an area appears, where the platform
  // tells it.
  virtual bool Available() const = 0;

  // The icon's side in pixels at which the notification area shows it now (on Windows the small
  // icon size of the window's DPI; with Qt the size the tray asks for).
  virtual int IconSize() const = 0;

  // The longest tooltip, in characters (UTF-16 code units), the platform shows whole.
  virtual std::size_t MaxTipLength() const = 0;

  // Shows the icon, or updates the one shown: paint draws the picture, now and again whenever the
  // backend needs it at another size; tip is the tooltip (UTF-8, no longer than MaxTipLength).
  virtual void ShowIcon(const TrayIconPainter& paint, const std::string& tip) = 0;
  // Removes the icon; nothing when none is shown. The backend removes it by itself when the
  // window goes, also at the session's end and when the program is ended from outside.
  virtual void RemoveIcon() = 0;
  // True while the logic wants the icon shown (between ShowIcon and RemoveIcon).
  virtual bool IconShown() const = 0;

  // A notice through the platform's own notification service (UTF-8). Shown only while the icon is
  // shown; returns at once.
  virtual void Notify(const std::string& title, const std::string& text) = 0;
};
