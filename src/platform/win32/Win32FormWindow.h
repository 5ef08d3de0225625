// The Win32 window behind a FormHost: a top-level window holding two child windows, the strip (top,
// its height set by the logic) and the chart (the rest), each with a GDI back buffer; the timer,
// the popup menu, tooltips on both areas, keys as virtual keys with their exact modifier state, the
// close protocol, and the notification-area icon (Win32TrayHost). One main window at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FormHost.h"
#include "Win32Api.h"
#include "Win32PaintBox.h"
#include "Win32PopupMenu.h"
#include "Win32TrayHost.h"
#include "Win32TrayOwner.h"

// The window class of the main window, by which other programs (the tests) find it.
constexpr wchar_t kFormWindowClass[] = L"OrvantiForm";
// The number of the program's icon among its resources (Orvanti.rc). A program without it (a test)
// shows the system's application icon.
constexpr int kProgramIconId = 1;

// The program's icon at the given size in pixels, or the system's application icon when the
// program has none. The icon is shared: it is never destroyed.
HICON ProgramIcon(int size);

class Win32FormWindow : public FormHost {
 public:
  // Creates the window hidden, at the size the logic then sets; the timer runs at 1000 ms.
  explicit Win32FormWindow(const std::string& caption);
  ~Win32FormWindow() override;
  Win32FormWindow(const Win32FormWindow&) = delete;
  Win32FormWindow& operator=(const Win32FormWindow&) = delete;

  // The logic that receives the events; nullptr before it exists and after it is gone.
  void SetEvents(FormEvents* events) { events_ = events; }
  // Runs (once) when the session ends after the window was let close: the process may be ended
  // right after, before the message loop could return.
  void SetSessionEnd(std::function<void()> sessionEnd) { sessionEnd_ = std::move(sessionEnd); }
  FormEvents* Events() const { return events_; }
  HWND Handle() const { return hwnd_; }

  void SetCaption(const std::string& caption) override;
  std::string Caption() const override { return caption_; }
  int PaintBoxWidth(TPaintBox box) const override;
  int PaintBoxHeight(TPaintBox box) const override;
  Canvas& PaintBoxCanvas(TPaintBox box) override;
  void SetPaintBoxHeight(TPaintBox box, int height) override;
  void SetHint(TPaintBox box, const std::string& hint) override;
  std::string Hint(TPaintBox box) const override;
  void SetShowHint(bool show) override;
  void Invalidate(TPaintBox box) override;
  void SetTimerInterval(int ms) override;
  int TimerInterval() const override { return interval_; }
  void DefineMenu(const std::vector<TMenuItemDef>& items) override;
  void SetMenuChecked(const std::string& item, bool checked) override;
  bool MenuChecked(const std::string& item) const override;
  void PopupMenu(int screenX, int screenY) override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  std::vector<TScreenRect> Screens() const override;
  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  void SetMinClientSize(int width, int height) override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  TScreenRect NormalBounds() const override;
  TWindowState WindowState() const override;
  void SetWindowState(TWindowState state) override;
  bool Showing() const override;
  void Show() override;
  void SetFocus() override;
  void Hide() override;
  void BringToFront() override;
  bool IsActive() const override;
  void SetMinimizeHides(bool hides) override;
  Win32TrayHost& Tray() override { return *tray_; }
  void Close() override;

  // Device pixels per logical pixel: the window's dots per inch / 96 (1 for a program that does not
  // declare itself aware of the screen's resolution, which Windows then scales). The logic and the
  // placement see logical pixels; the window and the areas' pictures are in device pixels.
  double Scale() const;
  // The window's dots per inch (96 for a program not aware of the screen's resolution).
  UINT Dpi() const;
  // A logical length in device pixels and back: to the nearest for the window's geometry, down to
  // the pixel a coordinate lies in for the areas.
  int ToDevice(int logical) const;
  int ToLogical(int device) const;
  int DeviceFloor(int logical) const;
  int LogicalFloor(int device) const;

  // The parts, for the backend and for tests.
  Win32PaintBox& PaintBox(TPaintBox box) { return box == TPaintBox::Palkit ? *strip_ : *chart_; }
  const Win32PaintBox& PaintBox(TPaintBox box) const { return box == TPaintBox::Palkit ? *strip_ : *chart_; }
  Win32PopupMenu& Menu() { return menu_; }
  HWND Tooltip() const { return tooltip_; }
  // The window was closed: a running command is no longer waited for.
  bool ClosedForGood() const { return closed_; }
  // Puts the two areas where they belong: the strip at the top at its height, the chart below.
  void Layout();
  // Lays the areas out once the message being handled is done: a paint must not move them.
  void LayoutLater();
  // A close request from anywhere: the close protocol decides; when the window goes, it is hidden
  // and the message loop is told to end.
  void RequestClose();

  // The main window while one exists, else nullptr: message boxes are owned by it, and its close is
  // the application's shutdown.
  static Win32FormWindow* Main();

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // The notification-area icon's side of the window.
  // A right click on the notification-area icon, at a screen point in device pixels.
  void OpenTrayMenu(int deviceX, int deviceY);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // A key as the logic sees it, then the platform's own handling; true when the key was used.
  bool KeyDown(WPARAM wParam);
  void ApplyHint(TPaintBox box);
  RECT Bounds() const;
  // Device pixels.
  void Place(int left, int top, int width, int height);

  FormEvents* events_ = nullptr;
  std::function<void()> sessionEnd_;
  HWND hwnd_ = nullptr;
  HWND tooltip_ = nullptr;
  std::unique_ptr<Win32PaintBox> strip_;
  std::unique_ptr<Win32PaintBox> chart_;
  Win32PopupMenu menu_;
  std::string caption_;
  std::string hints_[kPaintBoxCount];
  bool showHint_ = true;
  int interval_ = 1000;
  TWindowState pendingState_ = TWindowState::wsNormal;
  // The smallest client area, logical pixels; 0 x 0 for none.
  int minClientWidth_ = 0;
  int minClientHeight_ = 0;
  bool shown_ = false;
  bool closed_ = false;
  bool minimizeHides_ = false;
  // The last time the window lost the activation: when, and to which window (nullptr when Windows
  // did not tell).
  TrayClickActivation deactivated_;
  HWND activatedInstead_ = nullptr;
  std::unique_ptr<Win32TrayHost> tray_;
};

// The modifier keys held now, from the keyboard state of the message being handled.
TShiftState CurrentShiftState();
