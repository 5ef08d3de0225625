// The main window's notification-area icon on Windows: Shell_NotifyIconW with version 4 and the
// standard tooltip, one GUID-less icon (an id of its own) whose messages go to a hidden top-level
// window of the icon (top-level, as Explorer's TaskbarCreated is broadcast to top-level windows
// only). The picture is painted at run time by the logic at the small-icon size of the window's
// DPI, made again when the DPI changes. The icon is added again when Explorer starts anew, and
// taken away when the window goes, at the session's end and when the program is ended from
// outside (a close asked for by another program).
#pragma once

#include <cstddef>
#include <string>

#include "TrayClickActivation.h"
#include "TrayHost.h"
#include "Win32Api.h"
#include "Win32TrayOwner.h"
// Win32Api.h first: the notification area's types need <windows.h>.
#include <shellapi.h>

// The small-icon size in pixels at a DPI: GetSystemMetricsForDpi where Windows has it (10, 1607
// on), else the system's small-icon size scaled from the screen's DPI. 16, 20, 24, 32 at 96, 120,
// 144, 192.
int SmallIconSizeForDpi(UINT dpi);

class Win32TrayHost : public TrayHost {
 public:
  // The id of the one icon among the icons of its message window.
  static constexpr UINT kIconId = 1;
  // The message the shell sends the message window about the icon.
  static constexpr UINT kCallbackMessage = WM_APP + 1;

  // Creates the message window; no icon yet. window is the main window: its popup menu opens on
  // a right click, and its DPI sets the icon's size.
  explicit Win32TrayHost(Win32TrayOwner window);
  // Removes the icon.
  ~Win32TrayHost() override;
  Win32TrayHost(const Win32TrayHost&) = delete;
  Win32TrayHost& operator=(const Win32TrayHost&) = delete;

  void SetEvents(TrayEvents* events) override { events_ = events; }
  bool Available() const override;
  int IconSize() const override;
  std::size_t MaxTipLength() const override;
  void ShowIcon(const TrayIconPainter& paint, const std::string& tip) override;
  void RemoveIcon() override;
  bool IconShown() const override { return wanted_; }
  void Notify(const std::string& title, const std::string& text) override;

  // The window has gone (closed for good): the icon is removed and never shown again.
  void WindowGone();
  // The window's DPI changed: a shown icon is painted again at the new size.
  void DpiChanged(UINT dpi);
  // While a left click on the icon is being handled (OnTrayClick runs): true, with the moment at
  // which the click arrived.
  bool HandlingClick(TrayClickActivation::Clock::time_point& click) const;

  // For tests: the message window, the icon's current picture (nullptr while none is in the
  // area), whether the shell holds the icon now.
  HWND Handle() const { return hwnd_; }
  HICON Icon() const { return icon_; }
  bool InArea() const { return inArea_; }
  // The message registered for Explorer's start.
  static UINT TaskbarCreatedMessage();

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // The icon's data with the callback, the current picture and the tooltip.
  NOTIFYICONDATAW IconData(UINT extraFlags) const;
  // Paints the picture at the current size into a new icon and puts it into the area.
  void Refresh();
  // Puts the icon as it is into the area: NIM_MODIFY when the shell holds it, else NIM_ADD with
  // version 4.
  void Publish();
  void Delete();
  void Click(UINT event);

  Win32TrayOwner window_;
  HWND hwnd_ = nullptr;
  TrayEvents* events_ = nullptr;
  TrayIconPainter paint_;
  std::wstring tip_;
  HICON icon_ = nullptr;
  int iconSize_ = 0;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  // The logic wants the icon; the shell holds it; the last add succeeded; the window has gone.
  bool wanted_ = false;
  bool inArea_ = false;
  bool lastAddSucceeded_ = false;
  bool gone_ = false;
  // The click being handled, and the last mouse click: with version 4 one click comes both as
  // WM_LBUTTONUP and as NIN_SELECT, and counts once.
  bool handlingClick_ = false;
  TrayClickActivation::Clock::time_point click_;
  UINT lastClickEvent_ = 0;
  DWORD lastClickEventTick_ = 0;
};
