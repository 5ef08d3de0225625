// The drawing calls of the display code, with Windows GDI semantics. No toolkit type here.
#pragma once

#include <cstdint>
#include <string>

// 24-bit colour as 0xRRGGBB.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clAqua = 0x00FFFF;
constexpr TColor clGray = 0x808080;

enum class TPenStyle { Solid, Dot };

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Size of the drawing area in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // One-pixel pen; solid brush. The canvas keeps the drawing state, as a GDI canvas does; a backend
  // that must know of a change overrides the setter and calls it here.
  virtual void SetPenColor(TColor c) { penColor_ = c; }
  virtual void SetPenStyle(TPenStyle s) { penStyle_ = s; }
  virtual void SetBrushColor(TColor c) { brushColor_ = c; }
  // Height < 0: characters that many pixels high (the GDI convention). Face is e.g. "Arial".
  virtual void SetFontHeight(int height) { fontHeight_ = height; }
  virtual void SetFontName(const std::string& face) { fontName_ = face; }
  virtual void SetFontColor(TColor c) { fontColor_ = c; }
  TColor PenColor() const { return penColor_; }
  TPenStyle PenStyle() const { return penStyle_; }
  TColor BrushColor() const { return brushColor_; }
  int FontHeight() const { return fontHeight_; }
  const std::string& FontName() const { return fontName_; }
  TColor FontColor() const { return fontColor_; }
  // Takes the pen, brush and font of another canvas, through the setters.
  void TakeState(const Canvas& from) {
    SetPenColor(from.PenColor());
    SetPenStyle(from.PenStyle());
    SetBrushColor(from.BrushColor());
    SetFontHeight(from.FontHeight());
    SetFontName(from.FontName());
    SetFontColor(from.FontColor());
  }

  // Outlined with the pen and filled with the brush; the right column and the bottom row are not
  // painted (GDI). Corners may come in any order.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A line from the pen position to (x, y), the end point not painted; the pen moves there.
  virtual void LineTo(int x, int y) = 0;
  // Text (UTF-8) with its top-left corner at (x, y) on an opaque box in the brush colour.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // The width and height of the box TextOut paints for text in the current font. A canvas that
  // draws text measures it; this base (a recording canvas) gives a generous estimate: 0.6 of the
  // character height for each character, 1.25 of it for the line. Draws nothing.
  virtual int TextWidth(const std::string& text) {
    int characters = 0;
    // UTF-8: every byte that does not continue a character starts one.
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++characters;
    return (characters * 3 * Pixels(fontHeight_) + 4) / 5;
  }
  virtual int TextHeight() { return (Pixels(fontHeight_) * 5 + 3) / 4; }

 private:
  static int Pixels(int height) { return height < 0 ? -height : height; }

  TColor penColor_ = clBlack;
  TPenStyle penStyle_ = TPenStyle::Solid;
  TColor brushColor_ = clWhite;
  int fontHeight_ = -15;
  std::string fontName_ = "MS Sans Serif";
  TColor fontColor_ = clBlack;
};
