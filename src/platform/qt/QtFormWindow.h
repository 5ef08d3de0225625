// The Qt 6 Widgets window behind a FormHost: a top-level window holding the strip (top, its height
// set by the logic) and the chart (the rest), a timer, the popup menu, tooltips, message boxes and
// the message pump that keeps the window alive while a command runs.
#pragma once

#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "../FormHost.h"
#include "../RecordingCanvas.h"
#include "QtCanvas.h"

class QtFormWindow;

// One drawing area. It keeps no picture of its own: a paint request of the platform (expose,
// resize, Invalidate) starts on white and asks the logic to draw straight onto the window's backing
// store. The logic's direct drawing outside a paint is kept as a list of calls and painted at once
// (in the paint the toolkit runs for it before it handles any input) over what the area shows.
class QtPaintBox : public QWidget {
 public:
  QtPaintBox(QtFormWindow& owner, TPaintBox box);

  // The canvas for direct drawing, sized to the area.
  Canvas& DirectCanvas();
  // The size the logic sees: the height just set, even before the layout has applied it.
  int AreaWidth() const { return width(); }
  int AreaHeight() const { return pendingHeight_ >= 0 ? pendingHeight_ : height(); }
  // Fixes the area's height; the canvas takes it at once.
  void SetAreaHeight(int height);
  // Drops the picture: the next paint asks the logic to draw.
  void Invalidate();
  // The next paint starts on white: the window behind the area was resized or rebuilt.
  void ForgetPicture() { fullPaint_ = true; }
  // What the area shows, in the screen's pixels, its direct drawing painted first; a null image
  // when the window has no picture in memory (not shown yet). For tests.
  QImage Image() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Keeps the direct drawing calls and asks for the paint that shows them.
  class Recorder : public RecordingCanvas {
   public:
    explicit Recorder(QtPaintBox& box) : box_(box) {}
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    // Measured in the fonts the replay draws with.
    int TextWidth(const std::string& text) override;
    int TextHeight() override;

   private:
    QtPaintBox& box_;
    QtPainterCanvas measure_;
  };

  void ApplyHeight();
  void DirectDrawn();

  QtFormWindow& owner_;
  TPaintBox box_;
  // The canvas of the running paint event, over its painter.
  QtPainterCanvas paintCanvas_;
  QPainter* painter_ = nullptr;
  Recorder direct_;
  // The next paint starts on white and draws the logic's picture, whatever was drawn directly.
  bool fullPaint_ = true;
  int pendingHeight_ = -1;
};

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
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  TWindowState WindowState() const override;
  void SetWindowState(TWindowState state) override;
  bool Showing() const override { return isVisible(); }
  void Show() override { show(); }
  void SetFocus() override;
  void Close() override { close(); }

  // The parts, for the backend and for tests.
  QtPaintBox& PaintBox(TPaintBox box) { return box == TPaintBox::Palkit ? *strip_ : *chart_; }
  QMenu& Menu() { return *menu_; }
  // The menu item (or submenu item) of that name; nullptr when there is none.
  QAction* MenuAction(const std::string& item) const;
  QTimer& Timer() { return timer_; }
  // The window was closed: a running command is no longer waited for.
  bool ClosedForGood() const { return closed_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ApplyHint(TPaintBox box);
  // A size from the settings file may be anything; the window stays within the desktop.
  int BoundedSize(int size, bool horizontal) const;

  FormEvents* events_ = nullptr;
  QtPaintBox* strip_;
  QtPaintBox* chart_;
  QMenu* menu_;
  QTimer timer_;
  std::map<std::string, QAction*> actions_;
  std::string hints_[2];
  bool showHint_ = true;
  bool closed_ = false;
};
