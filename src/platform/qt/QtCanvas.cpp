#include "QtCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

QColor ToQColor(TColor c) {
  return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// The dotted pen of GDI: three pixels on, three off, counted along the line.
bool DotOn(long long index) {
  return index % 6 < 3;
}

// Windows faces that Linux does not have; fontconfig then picks a plain sans face.
QString FaceFor(const std::string& face) {
  if (face == "Small Fonts" || face == "MS Sans Serif" || face.empty()) return QStringLiteral("Sans Serif");
  return QString::fromUtf8(face.c_str());
}

}  // namespace

QtImageCanvas::QtImageCanvas(QImage& image, std::function<void()> changed)
    : image_(image), changed_(std::move(changed)) {}

void QtImageCanvas::Changed() {
  if (changed_) changed_();
}

int QtImageCanvas::Scale() const {
  return std::max(1, qRound(image_.devicePixelRatio()));
}

void QtImageCanvas::PutPixel(int x, int y, QRgb colour) {
  const int scale = Scale();
  for (int dy = 0; dy < scale; ++dy)
    for (int dx = 0; dx < scale; ++dx) image_.setPixel(x * scale + dx, y * scale + dy, colour);
}

QFont QtImageCanvas::CurrentFont() const {
  QFont font(FaceFor(FontName()));
  font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
  // A negative height is the character height in pixels; a positive one (the cell height) is taken
  // the same way, which is near enough for the few texts drawn here.
  const int pixels = std::abs(FontHeight());
  font.setPixelSize(pixels > 0 ? pixels : 13);
  return font;
}

void QtImageCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (image_.isNull() || right <= left || bottom <= top) return;
  {
    QPainter painter(&image_);
    painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(BrushColor()));
  }
  // The outline: the first and last painted row and column, in the pen's style.
  const int lastX = right - 1;
  const int lastY = bottom - 1;
  const int savedX = penX_;
  const int savedY = penY_;
  MoveTo(left, top);
  LineTo(lastX, top);
  LineTo(lastX, lastY);
  LineTo(left, lastY);
  LineTo(left, top);
  // A one-pixel-wide box has no second edge for LineTo's unpainted end to leave out.
  if (lastX == left || lastY == top) {
    MoveTo(lastX, lastY);
    LineTo(lastX + 1, lastY);
  }
  penX_ = savedX;
  penY_ = savedY;
  Changed();
}

void QtImageCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (image_.isNull() || right <= left || bottom <= top) return;
  // Drawn at one device pixel per logical pixel and then enlarged without smoothing, so a HiDPI
  // picture has the outline of the ordinary one, its pixels doubled.
  QImage shape(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(PenColor()));
    pen.setWidth(0);
    if (PenStyle() == TPenStyle::Dot) {
      pen.setDashPattern({3, 3});
      // The gaps in the brush colour, as a dotted line has them. Only here: the opaque mode takes
      // another path through Qt's rasteriser, which draws a solid outline one pixel smaller.
      painter.setBackgroundMode(Qt::OpaqueMode);
      painter.setBackground(ToQColor(BrushColor()));
    }
    painter.setPen(pen);
    painter.setBrush(ToQColor(BrushColor()));
    painter.drawEllipse(QRect(0, 0, right - left - 1, bottom - top - 1));
  }
  {
    QPainter painter(&image_);
    painter.drawImage(QRect(left, top, right - left, bottom - top), shape);
  }
  Changed();
}

void QtImageCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void QtImageCanvas::LineTo(int x, int y) {
  const long long x0 = penX_;
  const long long y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (image_.isNull() || (x0 == x && y0 == y)) return;

  // Bresenham's walk, in closed form: pixel i (0 up to the end point, which is left out) lies i steps
  // along the major axis and round(i * minor / major) along the minor one. Where the line passes
  // midway between two pixels, GDI takes the one with the smaller minor coordinate (the upper or the
  // left one), whichever way the line runs. Only the steps that fall on the image are visited, so
  // far-away coordinates cost nothing, and a line that starts off the image puts on it the same
  // pixels as on a larger one.
  const unsigned long long stepsX = std::llabs(x - x0);
  const unsigned long long stepsY = std::llabs(y - y0);
  const bool xMajor = stepsX >= stepsY;
  const unsigned long long major = xMajor ? stepsX : stepsY;
  const unsigned long long minor = xMajor ? stepsY : stepsX;
  const long long majorStart = xMajor ? x0 : y0;
  const long long minorStart = xMajor ? y0 : x0;
  const int majorDir = (xMajor ? x > x0 : y > y0) ? 1 : -1;
  const int minorDir = (xMajor ? y > y0 : x > x0) ? 1 : -1;
  const long long majorSize = xMajor ? Width() : Height();
  const long long minorSize = xMajor ? Height() : Width();

  // The steps i whose major coordinate majorStart + majorDir * i lies within 0..majorSize - 1.
  long long first = majorDir > 0 ? -majorStart : majorStart - (majorSize - 1);
  long long last = majorDir > 0 ? majorSize - 1 - majorStart : majorStart;
  first = std::max(first, 0LL);
  last = std::min(last, static_cast<long long>(major) - 1);

  const QRgb colour = ToQColor(PenColor()).rgb();
  // The gaps of a dotted line are painted too, in the brush colour: the opaque background of GDI,
  // which the original toolkit sets from the brush.
  const QRgb gapColour = ToQColor(BrushColor()).rgb();
  const bool upwardTies = minorDir < 0;
  for (long long i = first; i <= last; ++i) {
    // i and minor are both below 2^32, so the product fits 64 unsigned bits.
    const unsigned long long product = static_cast<unsigned long long>(i) * minor;
    const unsigned long long twiceRest = (product % major) * 2;
    const bool roundUp = twiceRest > major || (twiceRest == major && upwardTies);
    const long long minorSteps = static_cast<long long>(product / major + (roundUp ? 1 : 0));
    const long long m = minorStart + minorDir * minorSteps;
    if (m < 0 || m >= minorSize) continue;
    const long long a = majorStart + majorDir * i;
    const QRgb pixel = PenStyle() == TPenStyle::Dot && !DotOn(i) ? gapColour : colour;
    if (xMajor)
      PutPixel(static_cast<int>(a), static_cast<int>(m), pixel);
    else
      PutPixel(static_cast<int>(m), static_cast<int>(a), pixel);
  }
  Changed();
}

void QtImageCanvas::TextOut(int x, int y, const std::string& text) {
  if (image_.isNull()) return;
  const QString s = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
  const QFont font = CurrentFont();
  {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), ToQColor(BrushColor()));
    painter.setPen(ToQColor(FontColor()));
    painter.drawText(x, y + metrics.ascent(), s);
  }
  Changed();
}
