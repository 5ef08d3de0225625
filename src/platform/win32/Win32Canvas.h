// A Canvas drawn by GDI into a DIB section on a memory DC: the back buffer of a paint area and the
// canvas of the pixel tests, which need no display. Pens are one pixel wide, solid or dotted (PS_DOT,
// the gaps painted in the brush colour: OPAQUE background mode with the brush colour as background);
// brushes are solid; fonts are made by height and face without antialiasing. The picture starts
// white. Drawing on a 0 x 0 canvas does nothing.
//
// On a screen of more than 96 dots per inch the canvas has a scale (device pixels per logical
// pixel): its picture is in device pixels, the drawing calls and Width and Height are in logical
// pixels. Each logical pixel that the 96-dpi picture paints becomes the block of device pixels it
// covers (at 2 exactly 2 x 2, so every edge stays where it was; at any scale at least one pixel),
// and text is drawn with a font of the device's resolution, so it stays sharp. A line (LineTo, and
// the outline of a box whose fill has another colour) is the line width across, the scale rounded
// (LineWidth), from the start of its pixel's block, wherever it lies: at 125 % every line is one
// device pixel wide, at 150 % two, though the blocks there are one or two; along it, the blocks of
// its pixels. Lines at a scale follow the rule GDI draws them by (LinePixels.h). At scale 1 every
// call is GDI's own; at a whole scale a line's width is its block's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Win32Api.h"

class GdiCanvas : public Canvas {
 public:
  // changed runs after every drawing call (not after Resize or Clear).
  GdiCanvas(int width, int height, std::function<void()> changed = nullptr);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  // Logical pixels.
  int Width() const override { return logicalWidth_; }
  int Height() const override { return logicalHeight_; }
  // The picture's size.
  int DeviceWidth() const { return width_; }
  int DeviceHeight() const { return height_; }

  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  // In logical pixels, also at a scale, where the text is drawn in the device's font: the logical
  // pixels its box covers, and at least the box of the text in the 96-dpi font, so that a text is
  // placed where it is at 96 dpi.
  int TextWidth(const std::string& text) override;
  int TextHeight() override;

  // A new size in device pixels, all white; the drawing state and the pen position stay. The
  // memory of the picture is kept while the new size fits it and uses a good part of it.
  void Resize(int width, int height);
  // Device pixels per logical pixel, at least 1 (1 until set). A new scale starts the picture
  // white again, as Resize does.
  void SetScale(double scale);
  double Scale() const { return scale_; }
  // The device pixel where a logical coordinate starts.
  int ToDevice(int logical) const;
  // The device pixels across a line of the one-pixel pen: the scale rounded, halves up, at least 1.
  int LineWidth() const;
  // The logical pixels that a length of device pixels from the start of a logical pixel reaches
  // into: at least the length divided by the scale.
  int ToLogicalCeiling(int device) const;
  // Limits drawing, Clear and CopyTo to the device rows [top, bottom) (within the picture) until
  // the next call or Resize, which lifts it. A paint that draws its picture a band of rows at a
  // time keeps each band in the processor's caches from its clearing to its copy.
  void SetBand(int top, int bottom);
  int BandTop() const { return bandTop_; }
  int BandBottom() const { return bandBottom_; }
  // Every pixel of the band white.
  void Clear();
  // The colour of a device pixel as 0xRRGGBB; 0 outside the picture.
  TColor Pixel(int x, int y) const;
  // Copies the band's rows of the picture to another device context, the picture's top left corner
  // at (x, y).
  void CopyTo(HDC target, int x, int y) const;

 private:
  // Puts the pen, brush and background of the current state into the device context.
  void SelectDrawing();
  void SelectFont();
  // At a scale: selects the font of the logical height into the scratch picture's DC; false
  // without a scale or a scratch picture.
  bool SelectLogicalFont();
  void Changed();
  // Lets GDI finish what it holds back of the drawing calls since the last time, before the
  // picture's memory is written or read directly; nothing when there were none.
  void FlushGdi() const;
  void ReleasePictures();
  void ReleaseScratch();
  // GDI's rectangle on dc, painting a one-pixel-wide one itself.
  void RectangleOn(HDC dc, int left, int top, int right, int bottom);
  // At a scale: draws on the logical scratch picture, finds the logical pixels of the box
  // [left, right) x [top, bottom) that drawing paints, and paints their device blocks.
  void DrawScaled(int left, int top, int right, int bottom, const std::function<void(HDC)>& draw);
  // Paints the device pixels [left, right) x [top, bottom) within the band in one colour, straight
  // into the picture's memory.
  void FillDevice(int left, int top, int right, int bottom, TColor color);
  // At a scale: paints the device blocks of the logical box [left, right) x [top, bottom) within
  // the logical picture in one colour. What a solid pen's box or a run of a line paints at 96 dpi
  // is such boxes, so those need no tries on the scratch picture.
  void FillLogical(int left, int top, int right, int bottom, TColor color);
  // Paints the device pixels [left, right) x [top, bottom) that lie within the logical picture's
  // device pixels (and the band) in one colour.
  void FillInPicture(int left, int top, int right, int bottom, TColor color);
  // At a scale: paints a run of a line's logical pixels [left, left + width) x [top, top + height):
  // along the line (along the rows when alongRows) the blocks of its pixels, across it the line
  // width from the start of its pixels' block.
  void FillRun(int left, int top, int width, int height, bool alongRows, TColor color);
  bool Scaled() const { return scale_ != 1.0; }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ initialBitmap_ = nullptr;
  HGDIOBJ initialPen_ = nullptr;
  HGDIOBJ initialBrush_ = nullptr;
  HGDIOBJ initialFont_ = nullptr;
  uint32_t* bits_ = nullptr;
  // The picture's memory: pixels a row and rows; the size in use is width_ x height_ within it.
  int stride_ = 0;
  int rows_ = 0;
  int width_ = 0;
  int height_ = 0;
  // The device rows [bandTop_, bandBottom_) that drawing may change.
  int bandTop_ = 0;
  int bandBottom_ = 0;
  // Nothing drawn since the band was last made white.
  bool white_ = false;
  // GDI has been asked to draw (on either picture) since its last flush.
  mutable bool gdiPending_ = false;
  double scale_ = 1.0;
  // The scale when it is a whole number (1, 2, ...), else 0.
  int wholeScale_ = 1;
  int logicalWidth_ = 0;
  int logicalHeight_ = 0;
  // At a scale: the picture in logical pixels where each drawing call is tried first, and the
  // pen position in logical pixels.
  HDC scratchDc_ = nullptr;
  HBITMAP scratchBitmap_ = nullptr;
  HGDIOBJ scratchInitialBitmap_ = nullptr;
  uint32_t* scratchBits_ = nullptr;
  int scratchStride_ = 0;
  int scratchRows_ = 0;
  int penX_ = 0;
  int penY_ = 0;
  // The first try's pixels of the box a scaled drawing call paints, kept from call to call.
  std::vector<uint32_t> firstTry_;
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
  // At a scale: the font of the logical height, in the scratch picture's DC, that texts are
  // measured with as at 96 dpi.
  HFONT logicalFont_ = nullptr;
  int logicalFontHeight_ = 0;
  std::string logicalFontName_;
};

// GDI's COLORREF (0x00BBGGRR) of a TColor (0xRRGGBB).
COLORREF ToColorRef(TColor color);

// A picture of 32 bits a pixel, top-down, as a DIB section compatible with dc (null: the screen):
// pixel (x, y) is bits[y * width + x], 0x00RRGGBB, all zero at first. nullptr (and bits nullptr)
// when it cannot be made.
HBITMAP MakePicture(HDC dc, int width, int height, uint32_t*& bits);
