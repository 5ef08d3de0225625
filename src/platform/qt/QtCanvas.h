// A Canvas over a QImage with the GDI pixel rules: no antialiasing, one-pixel pens, a rectangle's
// right column and bottom row not painted, a line's end pixel not painted, dotted pens 3 on and 3
// off with the gaps in the brush colour, text placed by its top with an opaque box in the brush colour.
#pragma once

#include <QImage>
#include <functional>
#include <string>

#include "../Canvas.h"

class QFont;

class QtImageCanvas : public Canvas {
 public:
  // Draws on image, which the owner may replace or resize between calls (a null image takes no
  // drawing). changed runs after every drawing call.
  QtImageCanvas(QImage& image, std::function<void()> changed);

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;

  // The Qt font for the current font height and face.
  QFont CurrentFont() const;

 private:
  void Changed();

  QImage& image_;
  std::function<void()> changed_;
  int penX_ = 0;
  int penY_ = 0;
};
