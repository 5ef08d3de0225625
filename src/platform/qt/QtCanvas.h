// Canvases with the GDI pixel rules drawn through a QPainter: no antialiasing, one-pixel pens, a
// rectangle's right column and bottom row not painted, a line's end pixel not painted, dotted pens 3
// on and 3 off with the gaps in the brush colour, text placed by its top with an opaque box in the
// brush colour. Lines and rectangles are written as runs of whole pixels (QPainter::fillRect), so
// the pixels are those of GDI on any paint device.
// On a device with a device pixel ratio of 2 (a HiDPI screen) every coordinate stays a logical pixel:
// a one-pixel line is two device pixels wide and every edge is where it is at ratio 1, but texts
// are drawn at the device's resolution, so they stay sharp.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <deque>
#include <functional>
#include <string>

#include "Canvas.h"

class QPainter;

// Draws with a painter that its owner has begun on a device (a widget in its paint event, an image)
// and ends after the drawing; the canvas never begins or ends it.
class QtPainterCanvas : public Canvas {
 public:
  // From now on the canvas draws with painter on an area of width by height logical pixels; a null
  // painter (or Detach) takes every call without drawing. The pen position and the drawing state stay.
  void Attach(QPainter* painter, int width, int height);
  void Detach() { Attach(nullptr, 0, 0); }

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight() override;

  // The Qt font for the current font height and face.
  QFont CurrentFont() const;

 private:
  // A font looked up once, with the metrics a painter at that device pixel ratio gives it.
  struct Face {
    std::string name;
    int height;
    int scale;
    QFont font;
    QFontMetrics metrics;
  };
  const Face& CurrentFace() const;
  // Paints the logical pixels of a box already within the area.
  void Fill(int x, int y, int width, int height, TColor colour);

  QPainter* painter_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  // Where Fill writes the image's pixels itself (null: through the painter): the first pixel, the
  // pixels per row, the area's origin in the image and the box it may write.
  quint32* pixels_ = nullptr;
  qsizetype stride_ = 0;
  QPoint origin_;
  QRect writable_;
  int penX_ = 0;
  int penY_ = 0;
  // The faces looked up so far; a deque, so a reference to one stays valid.
  mutable std::deque<Face> faces_;
};

// A canvas over a QImage, which the owner may replace or resize between calls (a null image takes no
// drawing); its device pixel ratio, rounded to a whole number, is the scale of the logical pixels.
// Each call draws through a painter of its own; changed runs after every drawing call.
class QtImageCanvas : public QtPainterCanvas {
 public:
  QtImageCanvas(QImage& image, std::function<void()> changed);

  // The size in logical pixels.
  int Width() const override { return image_.width() / Scale(); }
  int Height() const override { return image_.height() / Scale(); }

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;

 private:
  // Device pixels per logical pixel, at least 1.
  int Scale() const;
  // Runs draw on the image through a painter, then tells the owner.
  template <typename Draw>
  void OnImage(Draw draw);

  QImage& image_;
  std::function<void()> changed_;
};
