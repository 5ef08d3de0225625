#include "QtCanvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "LinePixels.h"

namespace {

constexpr std::size_t kMaxFaces = 16;

QColor ToQColor(TColor c) {
  return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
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
  if (!painter_) return;
  PaintLinePixels(x0, y0, x, y, PenStyle() == TPenStyle::Dot, width_, height_, [&](const TLineRun& run) {
    Fill(run.left, run.top, run.width, run.height, run.dot ? PenColor() : BrushColor());
  });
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
