#include "QtCanvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::size_t kMaxFaces = 16;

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

// ---- QtPainterCanvas ----

void QtPainterCanvas::Attach(QPainter* painter, int width, int height) {
  painter_ = painter;
  width_ = painter ? std::max(0, width) : 0;
  height_ = painter ? std::max(0, height) : 0;
  pixels_ = nullptr;
  if (!painter || !painter->isActive()) return;
  // Lines and boxes are mostly a pixel wide, and for those the painter's fill costs far more than
  // the pixels. Where the painter draws into a plain 32-bit image at one device pixel per logical
  // pixel, shifted by whole pixels, opaque and unclipped by the caller, Fill writes the pixels
  // itself: the same pixels, within the area and the part of the image the painter may paint.
  // A widget's painter draws into the window's backing store; its engine knows that device.
  QPaintDevice* device = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied)
    return;
  const QTransform transform = painter->deviceTransform();
  if (image->devicePixelRatio() != 1.0 || transform.type() > QTransform::TxTranslate ||
      painter->hasClipping() || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver)
    return;
  const QPointF shift(transform.dx(), transform.dy());
  origin_ = shift.toPoint();
  if (QPointF(origin_) != shift) return;
  writable_ = QRect(origin_, QSize(width_, height_)) & image->rect();
  const QRegion systemClip = painter->paintEngine()->systemClip();
  if (!systemClip.isEmpty()) writable_ &= systemClip.boundingRect();
  // The painter has made the image its own when it began, so this takes no copy.
  pixels_ = reinterpret_cast<quint32*>(image->bits());
  stride_ = image->bytesPerLine() / 4;
}

void QtPainterCanvas::Fill(int x, int y, int width, int height, TColor colour) {
  if (!pixels_) {
    painter_->fillRect(QRect(x, y, width, height), ToQColor(colour));
    return;
  }
  const QRect box = QRect(origin_.x() + x, origin_.y() + y, width, height) & writable_;
  const quint32 pixel = 0xFF000000u | (colour & 0xFFFFFFu);
  for (int row = box.top(); row <= box.bottom(); ++row)
    std::fill_n(pixels_ + row * stride_ + box.left(), box.width(), pixel);
}

QFont QtPainterCanvas::CurrentFont() const {
  return CurrentFace().font;
}

const QtPainterCanvas::Face& QtPainterCanvas::CurrentFace() const {
  // Font look-ups go through fontconfig and are the dearest part of a text; the display uses a
  // handful of faces and heights, so each is looked up once.
  const int scale = painter_ ? std::max(1, qRound(painter_->device()->devicePixelRatio())) : 1;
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
  // The metrics of a painter on a device of this scale, which is what the text is drawn with.
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDevicePixelRatio(scale);
  QPainter painter(&probe);
  painter.setFont(font);
  faces_.push_back({FontName(), FontHeight(), scale, font, painter.fontMetrics()});
  return faces_.back();
}

void QtPainterCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!painter_ || right <= left || bottom <= top) return;
  const int fillLeft = std::max(left, 0);
  const int fillTop = std::max(top, 0);
  const int fillRight = std::min(right, width_);
  const int fillBottom = std::min(bottom, height_);
  if (fillLeft < fillRight && fillTop < fillBottom)
    Fill(fillLeft, fillTop, fillRight - fillLeft, fillBottom - fillTop, BrushColor());
  // The outline: the first and last painted row and column, in the pen's style (this class's own
  // lines, drawn with the painter of this call).
  const int lastX = right - 1;
  const int lastY = bottom - 1;
  const int savedX = penX_;
  const int savedY = penY_;
  QtPainterCanvas::MoveTo(left, top);
  QtPainterCanvas::LineTo(lastX, top);
  QtPainterCanvas::LineTo(lastX, lastY);
  QtPainterCanvas::LineTo(left, lastY);
  QtPainterCanvas::LineTo(left, top);
  // A one-pixel-wide box has no second edge for LineTo's unpainted end to leave out.
  if (lastX == left || lastY == top) {
    QtPainterCanvas::MoveTo(lastX, lastY);
    QtPainterCanvas::LineTo(lastX + 1, lastY);
  }
  penX_ = savedX;
  penY_ = savedY;
}

void QtPainterCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!painter_ || right <= left || bottom <= top) return;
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
  painter_->drawImage(QRect(left, top, right - left, bottom - top), shape);
}

void QtPainterCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void QtPainterCanvas::LineTo(int x, int y) {
  const long long x0 = penX_;
  const long long y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (!painter_ || (x0 == x && y0 == y)) return;

  // Bresenham's walk, in closed form: pixel i (0 up to the end point, which is left out) lies i steps
  // along the major axis and round(i * minor / major) along the minor one. Where the line passes
  // midway between two pixels, GDI takes the one with the smaller minor coordinate (the upper or the
  // left one), whichever way the line runs. Only the steps that fall on the area are visited, so
  // far-away coordinates cost nothing, and a line that starts off the area puts on it the same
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
  const long long majorSize = xMajor ? width_ : height_;
  const long long minorSize = xMajor ? height_ : width_;

  // The steps i whose major coordinate majorStart + majorDir * i lies within 0..majorSize - 1.
  long long first = majorDir > 0 ? -majorStart : majorStart - (majorSize - 1);
  long long last = majorDir > 0 ? majorSize - 1 - majorStart : majorStart;
  first = std::max(first, 0LL);
  last = std::min(last, static_cast<long long>(major) - 1);

  // The gaps of a dotted line are painted too, in the brush colour: the opaque background of GDI,
  // which the original toolkit sets from the brush.
  const bool dotted = PenStyle() == TPenStyle::Dot;
  if (dotted && minor == 0) {
    // A straight dotted line (the grid and the hour lines): one fill in the gaps' colour, then the
    // dots on it, half as many fills as a run for every dot and every gap.
    if (first > last || minorStart < 0 || minorStart >= minorSize) return;
    const int m = static_cast<int>(minorStart);
    const auto paint = [&](long long from, long long to, TColor colour) {
      const int low = static_cast<int>(majorDir > 0 ? majorStart + from : majorStart - to);
      const int length = static_cast<int>(to - from + 1);
      if (xMajor)
        Fill(low, m, length, 1, colour);
      else
        Fill(m, low, 1, length, colour);
    };
    paint(first, last, BrushColor());
    for (long long dot = first - first % 6; dot <= last; dot += 6) {
      const long long from = std::max(dot, first);
      const long long to = std::min(dot + 2, last);
      if (from <= to) paint(from, to, PenColor());
    }
    return;
  }
  const bool upwardTies = minorDir < 0;
  // Neighbouring pixels of one colour along the major axis are painted as one run: a straight line
  // is a single run, a dotted one runs of three, a gentle slope one run per step of the minor axis.
  long long runStart = 0, runMinor = 0, runLength = 0;
  TColor runColour = 0;
  const auto flush = [&] {
    if (runLength == 0) return;
    const long long low = majorDir > 0 ? runStart : runStart - runLength + 1;
    if (xMajor)
      Fill(static_cast<int>(low), static_cast<int>(runMinor), static_cast<int>(runLength), 1, runColour);
    else
      Fill(static_cast<int>(runMinor), static_cast<int>(low), 1, static_cast<int>(runLength), runColour);
    runLength = 0;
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
    if (m < 0 || m >= minorSize) {
      flush();
      continue;
    }
    const TColor colour = dotted && !DotOn(i) ? BrushColor() : PenColor();
    if (runLength > 0 && m == runMinor && colour == runColour) {
      ++runLength;
      continue;
    }
    flush();
    runStart = majorStart + majorDir * i;
    runMinor = m;
    runColour = colour;
    runLength = 1;
  }
  flush();
}

void QtPainterCanvas::TextOut(int x, int y, const std::string& text) {
  if (!painter_) return;
  const QString s = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
  const Face& face = CurrentFace();
  painter_->setRenderHint(QPainter::TextAntialiasing, false);
  painter_->setFont(face.font);
  const QFontMetrics& metrics = face.metrics;
  painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), ToQColor(BrushColor()));
  painter_->setPen(ToQColor(FontColor()));
  painter_->drawText(x, y + metrics.ascent(), s);
}

int QtPainterCanvas::TextWidth(const std::string& text) {
  return CurrentFace().metrics.horizontalAdvance(
      QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
}

int QtPainterCanvas::TextHeight() {
  return CurrentFace().metrics.height();
}

// ---- QtImageCanvas ----

QtImageCanvas::QtImageCanvas(QImage& image, std::function<void()> changed)
    : image_(image), changed_(std::move(changed)) {}

int QtImageCanvas::Scale() const {
  return std::max(1, qRound(image_.devicePixelRatio()));
}

template <typename Draw>
void QtImageCanvas::OnImage(Draw draw) {
  if (image_.isNull()) {
    // The pen still moves.
    draw();
    return;
  }
  {
    QPainter painter(&image_);
    Attach(&painter, Width(), Height());
    draw();
    Detach();
  }
  if (changed_) changed_();
}

void QtImageCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left == right || top == bottom) return;
  OnImage([&] { QtPainterCanvas::Rectangle(left, top, right, bottom); });
}

void QtImageCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (left == right || top == bottom) return;
  OnImage([&] { QtPainterCanvas::Ellipse(left, top, right, bottom); });
}

void QtImageCanvas::LineTo(int x, int y) {
  OnImage([&] { QtPainterCanvas::LineTo(x, y); });
}

void QtImageCanvas::TextOut(int x, int y, const std::string& text) {
  OnImage([&] { QtPainterCanvas::TextOut(x, y, text); });
}
