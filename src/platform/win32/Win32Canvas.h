// A Canvas drawn by GDI into a DIB section on a memory DC: the back buffer of a paint area and the
// canvas of the pixel tests, which need no display. Pens are one pixel wide, solid or dotted (PS_DOT,
// the gaps painted in the brush colour: OPAQUE background mode with the brush colour as background);
// brushes are solid; fonts are made by height and face without antialiasing. The picture starts
// white. Drawing on a 0 x 0 canvas does nothing.
#pragma once

#include <functional>
#include <string>

#include "../Canvas.h"
#include "Win32Api.h"

class GdiCanvas : public Canvas {
 public:
  // changed runs after every drawing call (not after Resize or Clear).
  GdiCanvas(int width, int height, std::function<void()> changed = nullptr);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight() override;

  // A new size, all white; the drawing state and the pen position stay.
  void Resize(int width, int height);
  // Every pixel white.
  void Clear();
  // The colour of a pixel as 0xRRGGBB; 0 outside the picture.
  TColor Pixel(int x, int y) const;
  // Copies the picture to (x, y) of another device context.
  void CopyTo(HDC target, int x, int y) const;

 private:
  // Puts the pen, brush and background of the current state into the device context.
  void SelectDrawing();
  void SelectFont();
  void Changed();

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ initialBitmap_ = nullptr;
  HGDIOBJ initialPen_ = nullptr;
  HGDIOBJ initialBrush_ = nullptr;
  HGDIOBJ initialFont_ = nullptr;
  const uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::function<void()> changed_;

  // The GDI objects of the current state, made again only when the state has changed.
  HPEN pen_ = nullptr;
  TColor penColor_ = 0;
  TPenStyle penStyle_ = TPenStyle::Solid;
  HBRUSH brush_ = nullptr;
  TColor brushColor_ = 0;
  HFONT font_ = nullptr;
  int fontHeight_ = 0;
  std::string fontName_;
};

// GDI's COLORREF (0x00BBGGRR) of a TColor (0xRRGGBB).
COLORREF ToColorRef(TColor color);
