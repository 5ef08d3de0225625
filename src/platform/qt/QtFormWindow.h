// The Qt 6 Widgets window behind a FormHost: a top-level window holding the strip (top, its height
// set by the logic) and the chart (the rest, both QtPaintBox), a timer, the popup menu and
// tooltips. The message box and the message pump are QtApplication.cpp's.
#pragma once

#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FormHost.h"
#include "MenuTree.h"
#include "QtPaintBox.h"
#include "QtTrayHost.h"
#include "RecordingCanvas.h"
#include "TrayClickActivation.h"

// Shows window, restored when minimised, raised and activated: what a later start asks for and
// what the notification-area icon's click does.
void BringWidgetToFront(QWidget& window);

class QtFormWindow : public QWidget, public FormHost {
 public:
  // The main window (one at a time): message boxes are owned by it, and its close is the
  // application's shutdown.
  QtFormWindow();
  ~QtFormWindow() override;

  // The logic that receives the events; none (nullptr) before it exists and after it is gone.
  void SetEvents(FormEvents* events) { events_ = events; }
  FormEvents* Events() const { return events_; }

  void SetCaption(const std::string& caption) override;
  std::string Caption() const override;
  int PaintBoxWidth(TPaintBox box) const override;
  int PaintBoxHeight(TPaintBox box) const override;
  Canvas& PaintBoxCanvas(TPaintBox box) override;
  void SetPaintBoxHeight(TPaintBox box, int height) override;
  void SetHint(TPaintBox box, const std::string& hint) override;
  std::string Hint(TPaintBox box) const override;
  void SetShowHint(bool show) override;
  void Invalidate(TPaintBox box) override;
  void SetTimerInterval(int ms) override;
  int TimerInterval() const override { return timer_.interval(); }
  void DefineMenu(const std::vector<TMenuItemDef>& items) override;
  void SetMenuChecked(const std::string& item, bool checked) override;
  bool MenuChecked(const std::string& item) const override;
  void PopupMenu(int screenX, int screenY) override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  std::vector<TScreenRect> Screens() const override;
  int Left() const override { return x(); }
  int Top() const override { return y(); }
  int Width() const override { return width(); }
  int Height() const override { return height(); }
  void SetMinClientSize(int width, int height) override { setMinimumSize(width, height); }
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  TScreenRect NormalBounds() const override;
  TWindowState WindowState() const override;
  void SetWindowState(TWindowState state) override;
  bool Showing() const override { return isVisible(); }
  void Show() override { show(); }
  void SetFocus() override;
  void Hide() override { hide(); }
  void BringToFront() override { BringWidgetToFront(*this); }
  bool IsActive() const override;
  // The clock that tells when the window lost the activation and when an icon click comes
  // (IsActive); the steady clock unless a test sets its own.
  void SetActivationClock(std::function<TrayClickActivation::Clock::time_point()> now) {
    deactivated_.SetClock(std::move(now));
  }
  void SetMinimizeHides(bool hides) override { minimizeHides_ = hides; }
  TrayHost& Tray() override { return *tray_; }
  void Close() override { close(); }
  // Runs once the window has closed for good (after an allowed close): the application's entry
  // ends its loop there.
  void SetOnClosed(std::function<void()> closed) { onClosed_ = std::move(closed); }

  // The parts, for the backend and for tests.
  QtPaintBox& PaintBox(TPaintBox box) { return box == TPaintBox::Palkit ? *strip_ : *chart_; }
  const QtPaintBox& PaintBox(TPaintBox box) const { return box == TPaintBox::Palkit ? *strip_ : *chart_; }
  QMenu& Menu() { return *menu_; }
  // The menu item (or submenu item) of that name; nullptr when there is none.
  QAction* MenuAction(const std::string& item) const;
  QTimer& Timer() { return timer_; }
  QtTrayHost& TrayIcon() { return *tray_; }
  // The window was closed: a running command is no longer waited for.
  bool ClosedForGood() const { return closed_; }
  // The main window while one exists, else nullptr.
  static QtFormWindow* Main();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ApplyHint(TPaintBox box);
  // The menu's items into a menu, submenus with theirs.
  void AddMenuNodes(QMenu& into, const std::vector<TMenuNode>& nodes);
  // A size from the settings file may be anything; the window stays within the desktop.
  int BoundedSize(int size, bool horizontal) const;

  FormEvents* events_ = nullptr;
  QtPaintBox* strip_;
  QtPaintBox* chart_;
  QMenu* menu_;
  QTimer timer_;
  std::map<std::string, QAction*> actions_;
  std::string hints_[kPaintBoxCount];
  bool showHint_ = true;
  bool closed_ = false;
  std::function<void()> onClosed_;
  std::unique_ptr<QtTrayHost> tray_;
  bool minimizeHides_ = false;
  // When the window last lost the activation (IsActive).
  TrayClickActivation deactivated_;
};
