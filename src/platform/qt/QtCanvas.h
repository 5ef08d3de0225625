// A Canvas over a QImage with the GDI pixel rules: no antialiasing, one-pixel pens, a rectangle's
// right column and bottom row not painted, a line's end pixel not painted, dotted pens 3 on and 3
// off, text placed by its top with an opaque box in the brush colour.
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

  void SetPenColor(TColor c) override { penColor_ = c; }
  void SetPenStyle(TPenStyle s) override { penStyle_ = s; }
  void SetBrushColor(TColor c) override { brushColor_ = c; }
  void SetFontHeight(int height) override { fontHeight_ = height; }
  void SetFontName(const std::string& face) override { fontName_ = face; }
  void SetFontColor(TColor c) override { fontColor_ = c; }
  TColor PenColor() const override { return penColor_; }
  TPenStyle PenStyle() const override { return penStyle_; }
  TColor BrushColor() const override { return brushColor_; }
  int FontHeight() const override { return fontHeight_; }
  std::string FontName() const override { return fontName_; }
  TColor FontColor() const override { return fontColor_; }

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
  TColor penColor_ = clBlack;
  TPenStyle penStyle_ = TPenStyle::Solid;
  TColor brushColor_ = clWhite;
  int fontHeight_ = -15;
  std::string fontName_ = "MS Sans Serif";
  TColor fontColor_ = clBlack;
  int penX_ = 0;
  int penY_ = 0;
};
