#include "Win32Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

void GdiCanvas::Resize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  const int logicalWidth = static_cast<int>(width / scale_);
  const int logicalHeight = static_cast<int>(height / scale_);
  if (bitmap_ && width == width_ && height == height_ && logicalWidth == logicalWidth_ &&
      logicalHeight == logicalHeight_ && (!Scaled() || scratchBitmap_)) {
    Clear();
    return;
  }
  SelectObject(dc_, initialBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = 0;
  height_ = 0;
  logicalWidth_ = 0;
  logicalHeight_ = 0;
  if (scratchDc_) {
    SelectObject(scratchDc_, scratchInitialBitmap_);
    if (scratchBitmap_) DeleteObject(scratchBitmap_);
    scratchBitmap_ = nullptr;
    scratchBits_ = nullptr;
  }
  if (width == 0 || height == 0) return;

  bitmap_ = MakePicture(dc_, width, height, bits_);
  if (!bitmap_) return;
  SelectObject(dc_, bitmap_);
  if (Scaled()) {
    if (!scratchDc_) {
      scratchDc_ = CreateCompatibleDC(nullptr);
      scratchInitialBitmap_ = GetCurrentObject(scratchDc_, OBJ_BITMAP);
    }
    scratchBitmap_ =
        MakePicture(scratchDc_, std::max(1, logicalWidth), std::max(1, logicalHeight), scratchBits_);
    if (scratchBitmap_) SelectObject(scratchDc_, scratchBitmap_);
    // The scratch DC draws with the canvas's objects.
    if (pen_) SelectObject(scratchDc_, pen_);
    if (brush_) SelectObject(scratchDc_, brush_);
  }
  width_ = width;
  height_ = height;
  logicalWidth_ = logicalWidth;
  logicalHeight_ = logicalHeight;
  Clear();
}

void GdiCanvas::SetScale(double scale) {
  scale = std::max(1.0, scale);
  if (scale == scale_) return;
  scale_ = scale;
  Resize(width_, height_);
}

int GdiCanvas::ToDevice(int logical) const {
  return static_cast<int>(std::floor(logical * scale_));
}

void GdiCanvas::Clear() {
  if (!bitmap_) return;
  const RECT all = {0, 0, width_, height_};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

TColor GdiCanvas::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // GDI may still be holding drawing calls back.
  GdiFlush();
  return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] &
         0xFFFFFF;
}

void GdiCanvas::CopyTo(HDC target, int x, int y) const {
  if (bitmap_) BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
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

void GdiCanvas::SelectFont() {
  // At a scale the font has the device's pixels: as high as the logical font's box, scaled.
  const int height = Scaled() ? static_cast<int>(std::lround(FontHeight() * scale_)) : FontHeight();
  if (!font_ || fontHeight_ != height || fontName_ != FontName()) {
    const std::wstring face = Utf8ToWide(FontName());
    LOGFONTW logFont = {};
    logFont.lfHeight = height;
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    // Whole pixels in the pen's colour only, whatever face the system puts in place of the name.
    logFont.lfQuality = NONANTIALIASED_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::size_t length = std::min(face.size(), static_cast<std::size_t>(LF_FACESIZE - 1));
    std::copy(face.begin(), face.begin() + static_cast<std::ptrdiff_t>(length), logFont.lfFaceName);
    HFONT made = CreateFontIndirectW(&logFont);
    SelectObject(dc_, made);
    if (font_) DeleteObject(font_);
    font_ = made;
    fontHeight_ = height;
    fontName_ = FontName();
  }
  SetTextColor(dc_, ToColorRef(FontColor()));
}

void GdiCanvas::Changed() {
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
}

void GdiCanvas::DrawScaled(int left, int top, int right, int bottom, const std::function<void(HDC)>& draw) {
  if (!scratchBits_) return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, logicalWidth_);
  bottom = std::min(bottom, logicalHeight_);
  if (left >= right || top >= bottom) return;
  // Two tries on two backgrounds that no drawing colour equals both of: a pixel is painted when
  // either try changed it.
  constexpr TColor kFirst = 0x010203;
  constexpr TColor kSecond = 0xFEFDFC;
  const int width = right - left;
  std::vector<uint32_t> first(static_cast<std::size_t>(width) * static_cast<std::size_t>(bottom - top));
  FillBox(scratchDc_, left, top, right, bottom, kFirst);
  draw(scratchDc_);
  GdiFlush();
  for (int y = top; y < bottom; ++y)
    std::copy_n(scratchBits_ + static_cast<std::size_t>(y) * logicalWidth_ + left, width,
                first.begin() + static_cast<std::ptrdiff_t>(y - top) * width);
  FillBox(scratchDc_, left, top, right, bottom, kSecond);
  draw(scratchDc_);
  GdiFlush();
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint32_t a = first[static_cast<std::size_t>(y - top) * width + (x - left)] & 0xFFFFFF;
      const uint32_t b = scratchBits_[static_cast<std::size_t>(y) * logicalWidth_ + x] & 0xFFFFFF;
      if (a == kFirst && b == kSecond) continue;
      const uint32_t colour = a != kFirst ? a : b;
      const int deviceRight = std::min(ToDevice(x + 1), width_);
      const int deviceBottom = std::min(ToDevice(y + 1), height_);
      for (int dy = ToDevice(y); dy < deviceBottom; ++dy)
        std::fill(bits_ + static_cast<std::size_t>(dy) * width_ + ToDevice(x),
                  bits_ + static_cast<std::size_t>(dy) * width_ + deviceRight, colour);
    }
  }
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!bitmap_ || right <= left || bottom <= top) return;
  SelectDrawing();
  if (Scaled()) {
    DrawScaled(left, top, right, bottom, [&](HDC dc) { RectangleOn(dc, left, top, right, bottom); });
  } else {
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
  SelectDrawing();
  if (Scaled()) {
    DrawScaled(std::min(fromX, x), std::min(fromY, y), std::max(fromX, x) + 1, std::max(fromY, y) + 1,
               [&](HDC dc) {
                 MoveToEx(dc, fromX, fromY, nullptr);
                 ::LineTo(dc, x, y);
               });
  } else {
    ::LineTo(dc_, x, y);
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
  Changed();
}

int GdiCanvas::TextWidth(const std::string& text) {
  if (!dc_) return Canvas::TextWidth(text);
  SelectFont();
  const std::wstring wide = Utf8ToWide(text);
  SIZE size = {};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

int GdiCanvas::TextHeight() {
  if (!dc_) return Canvas::TextHeight();
  SelectFont();
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc_, &metrics);
  return metrics.tmHeight;
}
