#include "Win32Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "LinePixels.h"
#include "WideText.h"

COLORREF ToColorRef(TColor color) {
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

HBITMAP MakePicture(HDC dc, int width, int height, uint32_t*& bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* made = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &made, nullptr, 0);
  bits = bitmap ? static_cast<uint32_t*>(made) : nullptr;
  return bitmap;
}

namespace {

void FillBox(HDC dc, int left, int top, int right, int bottom, TColor color) {
  const RECT box = {left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(ToColorRef(color));
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

// Fills the box [left, right) x [top, bottom) of a picture of stride pixels a row with a colour.
// Most boxes are narrow and tall (a bar is ten to twenty pixels wide at 200 %): each row is written
// four pixels at a time, the last four ending at the row's end and overlapping the ones before, so
// that a row costs a few stores and no set-up of its own.
void FillPixels(uint32_t* bits, int stride, int left, int top, int right, int bottom, TColor color) {
  const int width = right - left;
  if (width <= 0 || top >= bottom) return;
  uint32_t* row = bits + static_cast<std::size_t>(top) * static_cast<std::size_t>(stride) + left;
  const uint32_t four[4] = {color, color, color, color};
  for (int y = top; y < bottom; ++y, row += stride) {
    if (width < 4) {
      std::fill(row, row + width, color);
      continue;
    }
    int x = 0;
    for (; x + 4 <= width; x += 4) std::memcpy(row + x, four, sizeof four);
    if (x < width) std::memcpy(row + width - 4, four, sizeof four);
  }
}

}  // namespace

GdiCanvas::GdiCanvas(int width, int height, std::function<void()> changed) : changed_(std::move(changed)) {
  dc_ = CreateCompatibleDC(nullptr);
  // What the DC held at first goes back in before the DC is deleted.
  initialPen_ = SelectObject(dc_, GetStockObject(BLACK_PEN));
  initialBrush_ = SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  initialFont_ = GetCurrentObject(dc_, OBJ_FONT);
  initialBitmap_ = GetCurrentObject(dc_, OBJ_BITMAP);
  Resize(width, height);
}

GdiCanvas::~GdiCanvas() {
  if (scratchDc_) {
    SelectObject(scratchDc_, GetStockObject(BLACK_PEN));
    SelectObject(scratchDc_, GetStockObject(WHITE_BRUSH));
    SelectObject(scratchDc_, GetStockObject(SYSTEM_FONT));
    if (logicalFont_) DeleteObject(logicalFont_);
    SelectObject(scratchDc_, scratchInitialBitmap_);
    if (scratchBitmap_) DeleteObject(scratchBitmap_);
    DeleteDC(scratchDc_);
  }
  SelectObject(dc_, initialPen_);
  SelectObject(dc_, initialBrush_);
  SelectObject(dc_, initialFont_);
  SelectObject(dc_, initialBitmap_);
  if (pen_) DeleteObject(pen_);
  if (brush_) DeleteObject(brush_);
  if (font_) DeleteObject(font_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

namespace {

// The size a kept picture takes for a wanted one: the one it has while the wanted one fits and
// uses at least a quarter of it; else the wanted one, with a quarter more room when it grows a
// picture in use (a window dragged larger step by step gets new memory every few steps only).
void PictureRoom(int wantedWidth, int wantedHeight, int& roomWidth, int& roomHeight) {
  const bool fits = wantedWidth <= roomWidth && wantedHeight <= roomHeight;
  const long long wanted = static_cast<long long>(wantedWidth) * wantedHeight;
  const long long room = static_cast<long long>(roomWidth) * roomHeight;
  if (fits && 4 * wanted >= room) return;
  const bool growing = room > 0 && !fits && 4 * wanted < 5 * room;
  roomWidth = growing ? std::max(wantedWidth, roomWidth + roomWidth / 4) : wantedWidth;
  roomHeight = growing ? std::max(wantedHeight, roomHeight + roomHeight / 4) : wantedHeight;
}

// Limits what a DC draws to the rows [top, bottom) of its picture, width pixels from the left.
void ClipTo(HDC dc, int top, int width, int bottom) {
  HRGN area = CreateRectRgn(0, top, width, bottom);
  SelectClipRgn(dc, area);
  DeleteObject(area);
}

}  // namespace

void GdiCanvas::Resize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  const int logicalWidth = static_cast<int>(width / scale_);
  const int logicalHeight = static_cast<int>(height / scale_);
  width_ = 0;
  height_ = 0;
  bandTop_ = 0;
  bandBottom_ = 0;
  logicalWidth_ = 0;
  logicalHeight_ = 0;
  if (width == 0 || height == 0) {
    ReleasePictures();
    return;
  }
  int roomWidth = bitmap_ ? stride_ : 0;
  int roomHeight = bitmap_ ? rows_ : 0;
  PictureRoom(width, height, roomWidth, roomHeight);
  if (!bitmap_ || roomWidth != stride_ || roomHeight != rows_) {
    ReleasePictures();
    bitmap_ = MakePicture(dc_, roomWidth, roomHeight, bits_);
    if (!bitmap_) return;
    SelectObject(dc_, bitmap_);
    stride_ = roomWidth;
    rows_ = roomHeight;
  }
  if (Scaled()) {
    if (!scratchDc_) {
      scratchDc_ = CreateCompatibleDC(nullptr);
      scratchInitialBitmap_ = GetCurrentObject(scratchDc_, OBJ_BITMAP);
    }
    int scratchWidth = scratchBitmap_ ? scratchStride_ : 0;
    int scratchHeight = scratchBitmap_ ? scratchRows_ : 0;
    PictureRoom(std::max(1, logicalWidth), std::max(1, logicalHeight), scratchWidth, scratchHeight);
    if (!scratchBitmap_ || scratchWidth != scratchStride_ || scratchHeight != scratchRows_) {
      ReleaseScratch();
      scratchBitmap_ = MakePicture(scratchDc_, scratchWidth, scratchHeight, scratchBits_);
      if (!scratchBitmap_) return;
      SelectObject(scratchDc_, scratchBitmap_);
      scratchStride_ = scratchWidth;
      scratchRows_ = scratchHeight;
    }
    // The scratch DC draws with the canvas's objects.
    if (pen_) SelectObject(scratchDc_, pen_);
    if (brush_) SelectObject(scratchDc_, brush_);
  } else {
    ReleaseScratch();
  }
  width_ = width;
  height_ = height;
  // The picture may be larger than its size: nothing is drawn beyond.
  SetBand(0, height);
  logicalWidth_ = logicalWidth;
  logicalHeight_ = logicalHeight;
  white_ = false;
  Clear();
}

void GdiCanvas::ReleasePictures() {
  SelectObject(dc_, initialBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  bits_ = nullptr;
  stride_ = 0;
  rows_ = 0;
  ReleaseScratch();
}

void GdiCanvas::ReleaseScratch() {
  if (!scratchDc_) return;
  SelectObject(scratchDc_, scratchInitialBitmap_);
  if (scratchBitmap_) DeleteObject(scratchBitmap_);
  scratchBitmap_ = nullptr;
  scratchBits_ = nullptr;
  scratchStride_ = 0;
  scratchRows_ = 0;
}

void GdiCanvas::SetScale(double scale) {
  scale = std::max(1.0, scale);
  if (scale == scale_) return;
  scale_ = scale;
  wholeScale_ = scale == std::floor(scale) && scale <= 64 ? static_cast<int>(scale) : 0;
  Resize(width_, height_);
}

int GdiCanvas::ToDevice(int logical) const {
  // At a whole scale (200 %) a product, without the floating point's floor.
  if (wholeScale_ > 0) return logical * wholeScale_;
  return static_cast<int>(std::floor(logical * scale_));
}

void GdiCanvas::FlushGdi() const {
  if (!gdiPending_) return;
  GdiFlush();
  gdiPending_ = false;
}

void GdiCanvas::SetBand(int top, int bottom) {
  bandTop_ = std::clamp(top, 0, height_);
  bandBottom_ = std::clamp(bottom, bandTop_, height_);
  if (dc_) ClipTo(dc_, bandTop_, width_, bandBottom_);
  // Whether the rows of the new band are white is not known.
  white_ = false;
}

void GdiCanvas::Clear() {
  // Nothing drawn since the last time: white already.
  if (!bitmap_ || white_) return;
  // Straight into the picture: GDI's own fill goes a pixel at a time.
  FillDevice(0, 0, width_, height_, clWhite);
  white_ = true;
}

void GdiCanvas::FillDevice(int left, int top, int right, int bottom, TColor color) {
  top = std::max(top, bandTop_);
  bottom = std::min(bottom, bandBottom_);
  if (top >= bottom || left >= right) return;
  FlushGdi();
  FillPixels(bits_, stride_, left, top, right, bottom, color);
}

TColor GdiCanvas::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // GDI may still be holding drawing calls back.
  FlushGdi();
  return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) +
               static_cast<std::size_t>(x)] &
         0xFFFFFF;
}

void GdiCanvas::CopyTo(HDC target, int x, int y) const {
  if (bitmap_ && bandTop_ < bandBottom_)
    BitBlt(target, x, y + bandTop_, width_, bandBottom_ - bandTop_, dc_, 0, bandTop_, SRCCOPY);
}

void GdiCanvas::SelectDrawing() {
  // The objects are selected into the scratch picture's DC as well: a pen or a brush may be in
  // several DCs at once.
  const HDC dcs[] = {dc_, scratchDc_};
  if (!pen_ || penColor_ != PenColor() || penStyle_ != PenStyle()) {
    HPEN made = CreatePen(PenStyle() == TPenStyle::Dot ? PS_DOT : PS_SOLID, 1, ToColorRef(PenColor()));
    for (HDC dc : dcs)
      if (dc) SelectObject(dc, made);
    if (pen_) DeleteObject(pen_);
    pen_ = made;
    penColor_ = PenColor();
    penStyle_ = PenStyle();
  }
  if (!brush_ || brushColor_ != BrushColor()) {
    HBRUSH made = CreateSolidBrush(ToColorRef(BrushColor()));
    for (HDC dc : dcs)
      if (dc) SelectObject(dc, made);
    if (brush_) DeleteObject(brush_);
    brush_ = made;
    brushColor_ = BrushColor();
  }
  // The gaps of a dotted pen and the box behind text take the brush colour, as in the original
  // toolkit, which sets the background colour from the brush.
  for (HDC dc : dcs) {
    if (!dc) continue;
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ToColorRef(BrushColor()));
  }
}

namespace {

// A font of that face and height (negative: pixels), drawn in whole pixels of one colour only,
// whatever face the system puts in place of the name.
HFONT MakeFont(const std::string& name, int height) {
  const std::wstring face = Utf8ToWide(name);
  LOGFONTW logFont = {};
  logFont.lfHeight = height;
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
  logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logFont.lfQuality = NONANTIALIASED_QUALITY;
  logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  const std::size_t length = std::min(face.size(), static_cast<std::size_t>(LF_FACESIZE - 1));
  std::copy(face.begin(), face.begin() + static_cast<std::ptrdiff_t>(length), logFont.lfFaceName);
  return CreateFontIndirectW(&logFont);
}

}  // namespace

void GdiCanvas::SelectFont() {
  // At a scale the font has the device's pixels: as high as the logical font's box, scaled.
  const int height = Scaled() ? static_cast<int>(std::lround(FontHeight() * scale_)) : FontHeight();
  if (!font_ || fontHeight_ != height || fontName_ != FontName()) {
    HFONT made = MakeFont(FontName(), height);
    SelectObject(dc_, made);
    if (font_) DeleteObject(font_);
    font_ = made;
    fontHeight_ = height;
    fontName_ = FontName();
  }
  SetTextColor(dc_, ToColorRef(FontColor()));
}

void GdiCanvas::Changed() {
  white_ = false;
  if (changed_) changed_();
}

void GdiCanvas::RectangleOn(HDC dc, int left, int top, int right, int bottom) {
  // A box one pixel wide or high is all outline. GDI may paint nothing for it (Wine does for one
  // pixel by one), so a solid one is painted here; a dotted one of more than one pixel keeps GDI's
  // pattern, whose first pixel is always on.
  const bool thin = right - left == 1 || bottom - top == 1;
  if (thin && (PenStyle() == TPenStyle::Solid || (right - left == 1 && bottom - top == 1))) {
    FillBox(dc, left, top, right, bottom, PenColor());
  } else {
    ::Rectangle(dc, left, top, right, bottom);
  }
  gdiPending_ = true;
}

void GdiCanvas::DrawScaled(int left, int top, int right, int bottom, const std::function<void(HDC)>& draw) {
  if (!scratchBits_) return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, logicalWidth_);
  bottom = std::min(bottom, logicalHeight_);
  if (left >= right || top >= bottom) return;
  // Nothing of the box lies in the band: no tries.
  if (ToDevice(top) >= bandBottom_ || ToDevice(bottom) <= bandTop_) return;
  // Two tries on two backgrounds that no drawing colour equals both of: a pixel is painted when
  // either try changed it.
  constexpr TColor kFirst = 0x010203;
  constexpr TColor kSecond = 0xFEFDFC;
  const int width = right - left;
  std::vector<uint32_t>& first = firstTry_;
  first.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(bottom - top));
  FlushGdi();
  FillPixels(scratchBits_, scratchStride_, left, top, right, bottom, kFirst);
  draw(scratchDc_);
  gdiPending_ = true;
  FlushGdi();
  for (int y = top; y < bottom; ++y)
    std::copy_n(scratchBits_ + static_cast<std::size_t>(y) * scratchStride_ + left, width,
                first.begin() + static_cast<std::ptrdiff_t>(y - top) * width);
  FillPixels(scratchBits_, scratchStride_, left, top, right, bottom, kSecond);
  draw(scratchDc_);
  gdiPending_ = true;
  FlushGdi();
  // Each row's painted pixels in runs of one colour, each run one fill per device row.
  const auto colourAt = [&](int x, int y, uint32_t& colour) {
    const uint32_t a = first[static_cast<std::size_t>(y - top) * width + (x - left)] & 0xFFFFFF;
    const uint32_t b = scratchBits_[static_cast<std::size_t>(y) * scratchStride_ + x] & 0xFFFFFF;
    if (a == kFirst && b == kSecond) return false;
    colour = a != kFirst ? a : b;
    return true;
  };
  for (int y = top; y < bottom; ++y) {
    const int deviceTop = ToDevice(y);
    const int deviceBottom = ToDevice(y + 1);
    uint32_t colour = 0;
    for (int x = left; x < right;) {
      if (!colourAt(x, y, colour)) {
        ++x;
        continue;
      }
      int end = x + 1;
      uint32_t next = 0;
      while (end < right && colourAt(end, y, next) && next == colour) ++end;
      FillDevice(ToDevice(x), deviceTop, std::min(ToDevice(end), width_), deviceBottom, colour);
      x = end;
    }
  }
}

void GdiCanvas::FillLogical(int left, int top, int right, int bottom, TColor color) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, logicalWidth_);
  bottom = std::min(bottom, logicalHeight_);
  if (left >= right || top >= bottom) return;
  // Straight into the picture: a brush made and dropped for every box costs more than the box.
  FillDevice(ToDevice(left), ToDevice(top), std::min(ToDevice(right), width_), ToDevice(bottom), color);
}

int GdiCanvas::LineWidth() const {
  if (wholeScale_ > 0) return wholeScale_;
  return std::max(1, static_cast<int>(std::lround(scale_)));
}

void GdiCanvas::FillInPicture(int left, int top, int right, int bottom, TColor color) {
  // The device pixels of the whole logical pixels: the rest of the picture's last row and column,
  // which no logical pixel covers, stays white.
  FillDevice(std::max(left, 0), std::max(top, 0), std::min(right, ToDevice(logicalWidth_)),
             std::min(bottom, ToDevice(logicalHeight_)), color);
}

void GdiCanvas::FillRun(int left, int top, int width, int height, bool alongRows, TColor color) {
  if (width <= 0 || height <= 0) return;
  if (alongRows) {
    FillInPicture(ToDevice(left), ToDevice(top), ToDevice(left + width), ToDevice(top) + LineWidth(), color);
  } else {
    FillInPicture(ToDevice(left), ToDevice(top), ToDevice(left) + LineWidth(), ToDevice(top + height), color);
  }
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!bitmap_ || right <= left || bottom <= top) return;
  // A white box over a whole white picture changes no pixel (the paints begin with one).
  if (white_ && PenColor() == clWhite && BrushColor() == clWhite && left <= 0 && top <= 0 &&
      right >= logicalWidth_ && bottom >= logicalHeight_) {
    if (changed_) changed_();
    return;
  }
  if (Scaled() && PenStyle() == TPenStyle::Solid && PenColor() == BrushColor()) {
    // A box whose outline has the fill's colour is an area of one colour: the blocks of its
    // pixels, each device row written once.
    FillLogical(left, top, right, bottom, PenColor());
  } else if (Scaled() && PenStyle() == TPenStyle::Solid) {
    // A solid one-pixel outline in the pen's colour around the brush's fill, each edge a line of
    // the line width from the start of its logical pixel; a box two pixels wide or high is all
    // outline.
    const int w = LineWidth();
    const int outerLeft = ToDevice(left);
    const int outerTop = ToDevice(top);
    const int lastColumn = ToDevice(right - 1);
    const int lastRow = ToDevice(bottom - 1);
    if (right - left <= 2 || bottom - top <= 2) {
      FillInPicture(outerLeft, outerTop, lastColumn + w, lastRow + w, PenColor());
    } else {
      FillInPicture(outerLeft, outerTop, lastColumn + w, outerTop + w, PenColor());
      FillInPicture(outerLeft, lastRow, lastColumn + w, lastRow + w, PenColor());
      FillInPicture(outerLeft, outerTop + w, outerLeft + w, lastRow, PenColor());
      FillInPicture(lastColumn, outerTop + w, lastColumn + w, lastRow, PenColor());
      FillInPicture(outerLeft + w, outerTop + w, lastColumn, lastRow, BrushColor());
    }
  } else if (Scaled()) {
    SelectDrawing();
    DrawScaled(left, top, right, bottom, [&](HDC dc) { RectangleOn(dc, left, top, right, bottom); });
  } else {
    SelectDrawing();
    RectangleOn(dc_, left, top, right, bottom);
  }
  Changed();
}

void GdiCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!bitmap_ || right <= left || bottom <= top) return;
  SelectDrawing();
  if (Scaled()) {
    DrawScaled(left, top, right, bottom, [&](HDC dc) { ::Ellipse(dc, left, top, right, bottom); });
  } else {
    ::Ellipse(dc_, left, top, right, bottom);
    gdiPending_ = true;
  }
  Changed();
}

void GdiCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
  MoveToEx(dc_, x, y, nullptr);
}

void GdiCanvas::LineTo(int x, int y) {
  const int fromX = penX_;
  const int fromY = penY_;
  penX_ = x;
  penY_ = y;
  if (!bitmap_) {
    MoveToEx(dc_, x, y, nullptr);
    return;
  }
  if (Scaled()) {
    // The line's logical pixels on the rows over the band, by the rule GDI draws them with, each
    // run as the device blocks along it and the line width across it. The walk visits only the
    // steps on the rows it is given: the line is moved up by the rows above them (a whole number
    // of rows moves every pixel alike); one row more above, as a row's line may be wider than it.
    const int rowsTop = std::max(0, static_cast<int>(bandTop_ / scale_) - 1);
    const int rowsBottom = std::min(logicalHeight_, static_cast<int>(std::ceil(bandBottom_ / scale_)) + 1);
    const bool alongRows =
        std::abs(static_cast<long long>(x) - fromX) >= std::abs(static_cast<long long>(y) - fromY);
    PaintLinePixels(fromX, fromY - rowsTop, x, y - rowsTop, PenStyle() == TPenStyle::Dot, logicalWidth_,
                    std::max(0, rowsBottom - rowsTop), [&](const TLineRun& run) {
                      FillRun(run.left, run.top + rowsTop, run.width, run.height, alongRows,
                              run.dot ? PenColor() : BrushColor());
                    });
  } else {
    SelectDrawing();
    ::LineTo(dc_, x, y);
    gdiPending_ = true;
  }
  Changed();
}

void GdiCanvas::TextOut(int x, int y, const std::string& text) {
  if (!bitmap_) return;
  SelectDrawing();
  SelectFont();
  const std::wstring wide = Utf8ToWide(text);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  // The direct writes of a scaled drawing are in the picture already; GDI draws over them.
  TextOutW(dc_, ToDevice(x), ToDevice(y), wide.c_str(), static_cast<int>(wide.size()));
  gdiPending_ = true;
  Changed();
}

int GdiCanvas::ToLogicalCeiling(int device) const {
  if (wholeScale_ > 0) return (device + wholeScale_ - 1) / wholeScale_;
  return static_cast<int>(std::ceil(device / scale_));
}

bool GdiCanvas::SelectLogicalFont() {
  if (!Scaled() || !scratchDc_) return false;
  if (!logicalFont_ || logicalFontHeight_ != FontHeight() || logicalFontName_ != FontName()) {
    HFONT made = MakeFont(FontName(), FontHeight());
    SelectObject(scratchDc_, made);
    if (logicalFont_) DeleteObject(logicalFont_);
    logicalFont_ = made;
    logicalFontHeight_ = FontHeight();
    logicalFontName_ = FontName();
  }
  return true;
}

int GdiCanvas::TextWidth(const std::string& text) {
  if (!dc_) return Canvas::TextWidth(text);
  SelectFont();
  const std::wstring wide = Utf8ToWide(text);
  SIZE size = {};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  // The device font's box, in the logical pixels it reaches into; at least the box of the 96-dpi
  // font, so that the texts are placed as at 96 dpi.
  int width = ToLogicalCeiling(size.cx);
  if (SelectLogicalFont()) {
    GetTextExtentPoint32W(scratchDc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    width = std::max(width, static_cast<int>(size.cx));
  }
  return width;
}

int GdiCanvas::TextHeight() {
  if (!dc_) return Canvas::TextHeight();
  SelectFont();
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc_, &metrics);
  int height = ToLogicalCeiling(metrics.tmHeight);
  if (SelectLogicalFont()) {
    GetTextMetricsW(scratchDc_, &metrics);
    height = std::max(height, static_cast<int>(metrics.tmHeight));
  }
  return height;
}
