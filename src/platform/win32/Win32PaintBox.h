// One drawing area of the Win32 window (Win32FormWindow): the strip or the chart, a child window
// with a GDI back buffer.
#pragma once

#include "FormHost.h"
#include "RecordingCanvas.h"
#include "Win32Api.h"
#include "Win32Canvas.h"

class Win32FormWindow;

// One drawing area. Its picture lives in a back buffer: direct drawing goes there and is put on the
// screen as it is; a paint request of the system (exposed, resized, invalidated) asks the logic to
// draw the picture again, keeps its calls, and draws them into the buffer on white a band of rows at
// a time, each band put on the screen as soon as it is drawn. Its events go to the owner's
// FormEvents; the owner lays it out.
class Win32PaintBox {
 public:
  // Creates the area as a visible child of owner's window, of no size until the owner's layout.
  Win32PaintBox(Win32FormWindow& owner, TPaintBox box);
  ~Win32PaintBox();
  Win32PaintBox(const Win32PaintBox&) = delete;
  Win32PaintBox& operator=(const Win32PaintBox&) = delete;

  HWND Handle() const { return hwnd_; }
  // The canvas for direct drawing, its buffer sized to the area first; during the area's own paint,
  // that paint's.
  Canvas& DirectCanvas();
  // The size the logic sees: for the strip the height last set, even before the layout follows.
  int AreaWidth() const;
  int AreaHeight() const;
  // The strip's height: the buffer takes it at once; the owner lays the window out.
  void SetAreaHeight(int height);
  // Drops the picture: the next paint asks the logic to draw.
  void Invalidate();
  const GdiCanvas& Buffer() const { return buffer_; }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Keeps the calls of the logic's paint, of the buffer's size, measuring text with the buffer's
  // fonts.
  class Recorder : public RecordingCanvas {
   public:
    explicit Recorder(GdiCanvas& buffer) : buffer_(buffer) { MeasureWith(&buffer_); }
    int Width() const override { return buffer_.Width(); }
    int Height() const override { return buffer_.Height(); }

   private:
    GdiCanvas& buffer_;
  };

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void EnsureBuffer();
  void Paint();
  // Has the logic draw the picture and puts it on dc band by band.
  void DrawInBands(HDC dc);
  void MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam);

  Win32FormWindow& owner_;
  TPaintBox box_;
  HWND hwnd_ = nullptr;
  GdiCanvas buffer_;
  Recorder recorder_{buffer_};
  // The buffer holds a picture drawn directly that the screen has not shown yet.
  bool fresh_ = false;
  bool inPaint_ = false;
  // The strip's height as the logic set it; the chart has none of its own (-1).
  int fixedHeight_ = -1;
};
