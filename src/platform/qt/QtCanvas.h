// A Canvas over a QImage with the GDI pixel rules: no antialiasing, one-pixel pens, a rectangle's
// right column and bottom row not painted, a line's end pixel not painted, dotted pens 3 on and 3
// off with the gaps in the brush colour, text placed by its top with an opaque box in the brush colour.
// On an image with a device pixel ratio of 2 (a HiDPI screen) every coordinate stays a logical pixel:
// a one-pixel line is two device pixels wide and every edge is where it is at ratio 1, but texts
// are drawn at the device's resolution, so they stay sharp.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <deque>
#include <functional>
#include <string>

#include "../Canvas.h"

class QtImageCanvas : public Canvas {
 public:
  // Draws on image, which the owner may replace or resize between calls (a null image takes no
  // drawing); its device pixel ratio, rounded to a whole number, is the scale of the logical pixels.
  // changed runs after every drawing call.
  QtImageCanvas(QImage& image, std::function<void()> changed);

  // The size in logical pixels.
  int Width() const override { return image_.width() / Scale(); }
  int Height() const override { return image_.height() / Scale(); }

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;

  // The Qt font for the current font height and face.
  QFont CurrentFont() const;

 private:
  void Changed();
  // Device pixels per logical pixel, at least 1.
  int Scale() const;
  // Paints count logical pixels of row y from column x on (all on the image), each Scale() by
  // Scale() device pixels.
  void FillRow(int x, int y, int count, QRgb colour);

  // A font looked up once, with the metrics a painter on an image of that scale gives it.
  struct Face {
    std::string name;
    int height;
    int scale;
    QFont font;
    QFontMetrics metrics;
  };
  const Face& CurrentFace() const;

  QImage& image_;
  std::function<void()> changed_;
  int penX_ = 0;
  int penY_ = 0;
  // The faces looked up so far; a deque, so a reference to one stays valid.
  mutable std::deque<Face> faces_;
};
