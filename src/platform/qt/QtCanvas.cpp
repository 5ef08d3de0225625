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

constexpr std::size_t kMaxFaces = 16;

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

void QtImageCanvas::FillRow(int x, int y, int count, QRgb colour) {
  const int scale = Scale();
  if (image_.depth() != 32) {
    // Not the window's kind of image: the slow but general way.
    for (int dy = 0; dy < scale; ++dy)
      for (int dx = 0; dx < count * scale; ++dx) image_.setPixel(x * scale + dx, y * scale + dy, colour);
    return;
  }
  // A 32-bit image stores an opaque colour as the QRgb itself, whether it keeps alpha or not.
  for (int dy = 0; dy < scale; ++dy) {
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y * scale + dy)) + x * scale;
    std::fill(row, row + count * scale, colour);
  }
}

QFont QtImageCanvas::CurrentFont() const {
  return CurrentFace().font;
}

const QtImageCanvas::Face& QtImageCanvas::CurrentFace() const {
  // Font look-ups go through fontconfig and are the dearest part of a text; the display uses a
  // handful of faces and heights, so each is looked up once.
  const int scale = Scale();
  for (const Face& face : faces_)
    if (face.height == FontHeight() && face.scale == scale && face.name == FontName()) return face;
  // Heights follow the window's size; a long session of resizing does not keep them all.
  if (faces_.size() >= kMaxFaces) faces_.clear();
  QFont font(FaceFor(FontName()));
  font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
  // A negative height is the character height in pixels; a positive one (the cell height) is taken
  // the same way, which is near enough for the few texts drawn here.
  const int pixels = std::abs(FontHeight());
  font.setPixelSize(pixels > 0 ? pixels : 13);
  // The metrics of a painter on an image of this scale, which is what the text is drawn with.
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDevicePixelRatio(scale);
  QPainter painter(&probe);
  painter.setFont(font);
  faces_.push_back({FontName(), FontHeight(), scale, font, painter.fontMetrics()});
  return faces_.back();
}

void QtImageCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (image_.isNull() || right <= left || bottom <= top) return;
  const int fillLeft = std::max(left, 0);
  const int fillRight = std::min(right, Width());
  const QRgb fill = ToQColor(BrushColor()).rgb();
  if (fillLeft < fillRight)
    for (int y = std::max(top, 0); y < std::min(bottom, Height()); ++y)
      FillRow(fillLeft, y, fillRight - fillLeft, fill);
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
  const bool dotted = PenStyle() == TPenStyle::Dot;
  // Neighbouring pixels of one colour on one row are written as one run: a horizontal line is a
  // single run, a dotted one runs of three, a flat slope a run per step of the minor axis.
  long long runX = 0, runY = 0, runCount = 0;
  QRgb runColour = 0;
  const auto flush = [&] {
    if (runCount > 0)
      FillRow(static_cast<int>(runX), static_cast<int>(runY), static_cast<int>(runCount), runColour);
    runCount = 0;
  };
  for (long long i = first; i <= last; ++i) {
    long long minorSteps = 0;
    if (minor != 0) {
      // i and minor are both below 2^32, so the product fits 64 unsigned bits.
      const unsigned long long product = static_cast<unsigned long long>(i) * minor;
      const unsigned long long twiceRest = (product % major) * 2;
      const bool roundUp = twiceRest > major || (twiceRest == major && upwardTies);
      minorSteps = static_cast<long long>(product / major + (roundUp ? 1 : 0));
    }
    const long long m = minorStart + minorDir * minorSteps;
    if (m < 0 || m >= minorSize) continue;
    const long long a = majorStart + majorDir * i;
    const QRgb pixel = dotted && !DotOn(i) ? gapColour : colour;
    const long long px = xMajor ? a : m;
    const long long py = xMajor ? m : a;
    if (runCount > 0 && py == runY && pixel == runColour && (px == runX + runCount || px == runX - 1)) {
      runX = std::min(runX, px);
      ++runCount;
      continue;
    }
    flush();
    runX = px;
    runY = py;
    runColour = pixel;
    runCount = 1;
  }
  flush();
  Changed();
}

void QtImageCanvas::TextOut(int x, int y, const std::string& text) {
  if (image_.isNull()) return;
  const QString s = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
  const Face& face = CurrentFace();
  {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(face.font);
    const QFontMetrics& metrics = face.metrics;
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), ToQColor(BrushColor()));
    painter.setPen(ToQColor(FontColor()));
    painter.drawText(x, y + metrics.ascent(), s);
  }
  Changed();
}
