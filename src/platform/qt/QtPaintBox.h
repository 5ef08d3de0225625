// One drawing area of the Qt window (QtFormWindow): the strip or the chart.
#pragma once

#include <QPainter>
#include <QWidget>
#include <string>

#include "FormHost.h"
#include "QtCanvas.h"
#include "RecordingCanvas.h"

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
    // Texts are measured in the fonts the replay draws with.
    explicit Recorder(QtPaintBox& box) : box_(box) { MeasureWith(&measure_); }
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;

   private:
    // True when the call need not be kept, as a full paint is coming; that paint is asked for.
    bool Discarded();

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
  // The next paint starts on white and draws the logic's picture, whatever was drawn directly; so
  // direct drawing until then is not kept, only the paint asked for.
  bool fullPaint_ = true;
  // A paint was asked for since the last one began.
  bool paintAsked_ = false;
  int pendingHeight_ = -1;
};
