#include "QtCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>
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

QFont QtImageCanvas::CurrentFont() const {
  QFont font(FaceFor(fontName_));
  font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
  // A negative height is the character height in pixels; a positive one (the cell height) is taken
  // the same way, which is near enough for the few texts drawn here.
  const int pixels = std::abs(fontHeight_);
  font.setPixelSize(pixels > 0 ? pixels : 13);
  return font;
}

void QtImageCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (image_.isNull() || right <= left || bottom <= top) return;
  {
    QPainter painter(&image_);
    painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(brushColor_));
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
  {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(penColor_));
    pen.setWidth(0);
    if (penStyle_ == TPenStyle::Dot) pen.setDashPattern({3, 3});
    painter.setPen(pen);
    painter.setBrush(ToQColor(brushColor_));
    painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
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

  // Clip to the image and a pixel beyond, so far-away coordinates cost nothing; a clipped end lies
  // outside the image, where leaving it out or not makes no difference.
  const double minX = -2.0, minY = -2.0;
  const double maxX = image_.width() + 1.0, maxY = image_.height() + 1.0;
  const double dx = static_cast<double>(x - x0);
  const double dy = static_cast<double>(y - y0);
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - minX, maxX - x0, y0 - minY, maxY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return;
  const long long ax = t0 > 0.0 ? std::llround(x0 + t0 * dx) : x0;
  const long long ay = t0 > 0.0 ? std::llround(y0 + t0 * dy) : y0;
  const long long bx = t1 < 1.0 ? std::llround(x0 + t1 * dx) : x;
  const long long by = t1 < 1.0 ? std::llround(y0 + t1 * dy) : y;
  const bool skipEnd = t1 >= 1.0;

  const QRgb colour = ToQColor(penColor_).rgb();
  const long long firstIndex = std::max(std::llabs(ax - x0), std::llabs(ay - y0));
  const long long stepsX = std::llabs(bx - ax), stepsY = std::llabs(by - ay);
  const int sx = bx > ax ? 1 : -1, sy = by > ay ? 1 : -1;
  const long long count = std::max(stepsX, stepsY) + (skipEnd ? 0 : 1);
  long long px = ax, py = ay;
  long long error = stepsX - stepsY;
  for (long long i = 0; i < count; ++i) {
    if ((penStyle_ != TPenStyle::Dot || DotOn(firstIndex + i)) && px >= 0 && py >= 0 && px < image_.width() &&
        py < image_.height())
      image_.setPixel(static_cast<int>(px), static_cast<int>(py), colour);
    const long long e2 = 2 * error;
    if (e2 > -stepsY) {
      error -= stepsY;
      px += sx;
    }
    if (e2 < stepsX) {
      error += stepsX;
      py += sy;
    }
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
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), ToQColor(brushColor_));
    painter.setPen(ToQColor(fontColor_));
    painter.drawText(x, y + metrics.ascent(), s);
  }
  Changed();
}
