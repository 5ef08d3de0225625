// What a window's logic asks of its window, and what the window tells its logic. No toolkit type
// here: a backend (src/platform/qt/, src/platform/win32/) implements FormHost and forwards its
// events to a FormEvents; tests hand the logic a fake host. README.md here is the whole contract.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "TrayHost.h"

// The two drawing areas of the main window: the bar strip at the top and the chart below it.
enum class TPaintBox { Palkit, Kayrat };

// Where an area's own value sits in a pair kept for both areas: the strip first, the chart second.
constexpr int kPaintBoxCount = 2;
constexpr int PaintBoxIndex(TPaintBox box) {
  return box == TPaintBox::Palkit ? 0 : 1;
}

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// What happens after a close was allowed: caNone keeps the window after all.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Modifier keys held during a key or mouse event, as a set of bits.
using TShiftState = unsigned;
constexpr TShiftState ssNone = 0;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;

// Windows virtual-key codes of the keys the window logic knows.
constexpr uint16_t vkF1 = 112;
constexpr uint16_t vkF4 = 115;
constexpr uint16_t vkF5 = 116;
constexpr uint16_t vkF10 = 121;
constexpr uint16_t vkAdd = 107;       // keypad plus
constexpr uint16_t vkSubtract = 109;  // keypad minus

// Shortcut labels in the platform's encoding: the virtual-key code plus these bits.
constexpr int scShift = 0x2000;
constexpr int scCtrl = 0x4000;
constexpr int scAlt = 0x8000;

// The label of a shortcut code as menus show it: "F5", "Alt+A", "Ctrl+Num +"; empty for 0.
std::string ShortCutToText(int shortCut);

// A screen's usable area in desktop coordinates (pixels).
struct TScreenRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// One item of a popup menu. Caption "-" is a separator; a non-empty Parent names the submenu item
// it belongs to (which must come earlier). ShortCut is a label only: it never acts by itself.
struct TMenuItemDef {
  std::string Name;
  std::string Caption;
  std::string Hint;
  int ShortCut = 0;
  std::string Parent;
};

// The events a window forwards to its logic, on the GUI thread. Key codes are Windows virtual-key
// codes with the exact modifier state; mouse positions are pixels of the drawing area.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  // Once, after the window and its parts exist and before it is shown.
  virtual void OnCreate() = 0;
  // When the window is shown.
  virtual void OnShow() = 0;
  // Each time the application becomes the active one.
  virtual void OnActivate() = 0;
  // A close was asked for (by the logic, the title bar or the window manager); false keeps the
  // window.
  virtual bool OnCloseQuery() = 0;
  // The close was allowed; setting action to caNone keeps the window after all.
  virtual void OnClose(TCloseAction& action) = 0;
  // Once, after the message loop has ended and before the window goes.
  virtual void OnDestroy() = 0;
  // The platform wants the area drawn (exposed, resized); the canvas starts cleared to white.
  virtual void OnPaint(TPaintBox box, Canvas& canvas) = 0;
  virtual void OnMouseDown(TPaintBox box, TMouseButton button, TShiftState shift, int x, int y) = 0;
  // Before the platform's own handling of the key, which always follows (for Alt+F4 that is a close
  // request).
  virtual void OnKeyDown(uint16_t& key, TShiftState shift) = 0;
  virtual void OnTimer() = 0;
  // Right before the popup menu opens, so check marks can be set.
  virtual void OnMenuPopup() = 0;
  // A menu item was chosen; after the menu has closed.
  virtual void OnMenuClick(const std::string& item) = 0;
};

// The close protocol of every window: a close request asks OnCloseQuery, then OnClose with the
// action caHide; true when the window goes (neither refused nor set to caNone). Without logic
// (events null) the window goes.
bool CloseAllowed(FormEvents* events);

// The platform's own handling of a key after OnKeyDown: true for Alt+F4 (alone with Alt), which
// then becomes a close request.
bool IsCloseKey(uint16_t key, TShiftState shift);

// The window as its logic sees it. Positions and sizes are pixels; left and top are screen
// coordinates of the window, width and height its size as the platform places windows: on Windows
// the outer size with the frame (the values the original's stored placements hold), with Qt the
// client area.
class FormHost {
 public:
  virtual ~FormHost() = default;

  virtual void SetCaption(const std::string& caption) = 0;  // UTF-8
  virtual std::string Caption() const = 0;

  // ---- Drawing areas ----
  virtual int PaintBoxWidth(TPaintBox box) const = 0;
  virtual int PaintBoxHeight(TPaintBox box) const = 0;
  // The canvas for drawing outside a paint event; what is drawn shows on the screen and stays the
  // area's picture until the next paint.
  virtual Canvas& PaintBoxCanvas(TPaintBox box) = 0;
  // Only the strip's height is set; the chart takes the rest. The canvas has the new height at
  // once, the screen follows.
  virtual void SetPaintBoxHeight(TPaintBox box, int height) = 0;
  // The tooltip of an area (UTF-8, line feeds start new lines); empty for none.
  virtual void SetHint(TPaintBox box, const std::string& hint) = 0;
  virtual std::string Hint(TPaintBox box) const = 0;
  // Hints (tooltips) of the window on or off.
  virtual void SetShowHint(bool show) = 0;
  // Asks the platform to repaint the area (a paint event follows).
  virtual void Invalidate(TPaintBox box) = 0;

  // ---- Timer ----
  // Setting the interval restarts the timer; it runs from creation with 1000 ms.
  virtual void SetTimerInterval(int ms) = 0;
  virtual int TimerInterval() const = 0;

  // ---- Popup menu ----
  // Builds the popup menu; the drawing areas open it on a right click.
  virtual void DefineMenu(const std::vector<TMenuItemDef>& items) = 0;
  virtual void SetMenuChecked(const std::string& item, bool checked) = 0;
  virtual bool MenuChecked(const std::string& item) const = 0;
  // Runs OnMenuPopup, then opens the menu at a screen point; returns at once.
  virtual void PopupMenu(int screenX, int screenY) = 0;

  // ---- Screen and placement ----
  // The size of the primary screen.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // Every screen of the desktop, the primary one first (its usable area, without panels where the
  // platform tells them).
  virtual std::vector<TScreenRect> Screens() const = 0;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The smallest client area (both drawing areas together) that the user can size the window to;
  // a window that is smaller grows to it at once. 0 x 0, the start: no limit but the platform's.
  virtual void SetMinClientSize(int width, int height) = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  // The window's place and size as a normal window (neither maximised nor minimised), in the units
  // of Left, Top, Width and Height: where it is while it is one, else where restoring it puts it;
  // also while it is hidden. What a stored placement holds.
  virtual TScreenRect NormalBounds() const = 0;
  virtual TWindowState WindowState() const = 0;
  virtual void SetWindowState(TWindowState state) = 0;
  virtual bool Showing() const = 0;
  virtual void Show() = 0;
  virtual void SetFocus() = 0;
  // Hides the window, its taskbar button too; Show or BringToFront brings it back.
  virtual void Hide() = 0;
  // Shows the window, restored when minimised, raised and activated (what the door does).
  virtual void BringToFront() = 0;
  // True when the window is the active one, or was until the click on the notification-area icon
  // being handled took the activation away.
  virtual bool IsActive() const = 0;
  // While true, minimising the window hides it (no taskbar button); BringToFront brings it back.
  // False (the start) keeps the platform's own minimising.
  virtual void SetMinimizeHides(bool hides) = 0;

  // ---- Notification area ----
  // The window's notification-area icon and notices; it lives as long as the window.
  virtual TrayHost& Tray() = 0;

  // Asks the window to close: OnCloseQuery and OnClose decide.
  virtual void Close() = 0;
};

// The start-up sequence of every window, the one place it is written: OnCreate, then the window is
// shown (host.Show()), then OnShow. Backends run it in RunForm; test fixtures run it on their hosts.
void StartForm(FormEvents& events, FormHost& host);
