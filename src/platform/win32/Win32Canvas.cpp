#include "Win32Canvas.h"

#include <algorithm>
#include <utility>

#include "Win32Text.h"

COLORREF ToColorRef(TColor color) {
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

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
  if (bitmap_ && width == width_ && height == height_) {
    Clear();
    return;
  }
  SelectObject(dc_, initialBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = 0;
  height_ = 0;
  if (width == 0 || height == 0) return;

  // 32 bits a pixel, top-down (negative height): pixel (x, y) is bits_[y * width + x], 0x00RRGGBB.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) return;
  SelectObject(dc_, bitmap_);
  bits_ = static_cast<const uint32_t*>(bits);
  width_ = width;
  height_ = height;
  Clear();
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
  if (!pen_ || penColor_ != PenColor() || penStyle_ != PenStyle()) {
    HPEN made = CreatePen(PenStyle() == TPenStyle::Dot ? PS_DOT : PS_SOLID, 1, ToColorRef(PenColor()));
    SelectObject(dc_, made);
    if (pen_) DeleteObject(pen_);
    pen_ = made;
    penColor_ = PenColor();
    penStyle_ = PenStyle();
  }
  if (!brush_ || brushColor_ != BrushColor()) {
    HBRUSH made = CreateSolidBrush(ToColorRef(BrushColor()));
    SelectObject(dc_, made);
    if (brush_) DeleteObject(brush_);
    brush_ = made;
    brushColor_ = BrushColor();
  }
  // The gaps of a dotted pen and the box behind text take the brush colour, as in the original
  // toolkit, which sets the background colour from the brush.
  SetBkMode(dc_, OPAQUE);
  SetBkColor(dc_, ToColorRef(BrushColor()));
}

void GdiCanvas::SelectFont() {
  if (!font_ || fontHeight_ != FontHeight() || fontName_ != FontName()) {
    const std::wstring face = Utf8ToWide(FontName());
    LOGFONTW logFont = {};
    logFont.lfHeight = FontHeight();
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
    fontHeight_ = FontHeight();
    fontName_ = FontName();
  }
  SetTextColor(dc_, ToColorRef(FontColor()));
}

void GdiCanvas::Changed() {
  if (changed_) changed_();
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!bitmap_ || right <= left || bottom <= top) return;
  SelectDrawing();
  ::Rectangle(dc_, left, top, right, bottom);
  Changed();
}

void GdiCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!bitmap_ || right <= left || bottom <= top) return;
  SelectDrawing();
  ::Ellipse(dc_, left, top, right, bottom);
  Changed();
}

void GdiCanvas::MoveTo(int x, int y) {
  MoveToEx(dc_, x, y, nullptr);
}

void GdiCanvas::LineTo(int x, int y) {
  if (!bitmap_) {
    MoveToEx(dc_, x, y, nullptr);
    return;
  }
  SelectDrawing();
  ::LineTo(dc_, x, y);
  Changed();
}

void GdiCanvas::TextOut(int x, int y, const std::string& text) {
  if (!bitmap_) return;
  SelectDrawing();
  SelectFont();
  const std::wstring wide = Utf8ToWide(text);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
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
