// The Qt canvas writes lines and rectangles as runs of pixels along the rows. Here each of its
// pictures is held against a plain reference that paints one pixel at a time with the GDI rules
// (Bresenham's walk with GDI's ties, the end pixel left out, a dotted pen 3 on and 3 off with the
// gaps in the brush colour, restarting at each LineTo), for many random lines and boxes, near and
// across the image's edges, at device pixel ratios 1 and 2.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <random>

#include "QtCanvas.h"

namespace {

void EnsureApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_qt_canvas_runs";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

constexpr QRgb kUnpainted = 0xFFFF00FF;

// The reference: one logical pixel at a time, scale by scale device pixels, off-image ones dropped.
class ReferencePainter {
 public:
  ReferencePainter(QImage& image, int scale) : image_(image), scale_(scale) {}

  void Pixel(long long x, long long y, QRgb colour) {
    if (x < 0 || y < 0 || x >= image_.width() / scale_ || y >= image_.height() / scale_) return;
    for (int dy = 0; dy < scale_; ++dy)
      for (int dx = 0; dx < scale_; ++dx)
        image_.setPixel(static_cast<int>(x) * scale_ + dx, static_cast<int>(y) * scale_ + dy, colour);
  }

  // From (x0, y0) to (x1, y1), the end left out. Ties of the minor axis go to the smaller coordinate.
  void Line(long long x0, long long y0, long long x1, long long y1, QRgb pen, bool dotted, QRgb gap) {
    const long long dx = std::llabs(x1 - x0);
    const long long dy = std::llabs(y1 - y0);
    const bool xMajor = dx >= dy;
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long sx = x1 > x0 ? 1 : -1;
    const long long sy = y1 > y0 ? 1 : -1;
    const long long minorDir = xMajor ? sy : sx;
    for (long long i = 0; i < major; ++i) {
      const long long twice = 2 * i * minor;
      // round(i * minor / major), halves down when the minor axis runs up (or left), up otherwise.
      long long steps = twice / (2 * major);
      const long long rest = twice - steps * 2 * major;
      if (rest > major || (rest == major && minorDir < 0)) ++steps;
      const QRgb colour = dotted && i % 6 >= 3 ? gap : pen;
      if (xMajor)
        Pixel(x0 + sx * i, y0 + sy * steps, colour);
      else
        Pixel(x0 + sx * steps, y0 + sy * i, colour);
    }
  }

 private:
  QImage& image_;
  int scale_;
};

QImage Blank(int width, int height, int scale) {
  QImage image(width * scale, height * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(kUnpainted);
  return image;
}

// Where two pictures first differ, in device pixels; empty when they are the same.
std::string FirstDifference(const QImage& got, const QImage& want) {
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      if (got.pixel(x, y) != want.pixel(x, y))
        return "device pixel " + std::to_string(x) + "," + std::to_string(y) + ": got " +
               std::to_string(got.pixel(x, y) & 0xFFFFFF) + ", want " +
               std::to_string(want.pixel(x, y) & 0xFFFFFF);
  return {};
}

struct Shape {
  const char* name;
  int spread;     // coordinates fall in -spread..width+spread (and the same for heights)
  bool straight;  // horizontal and vertical lines only
};

const Shape kShapes[] = {
    {"lines within the image", 0, false},
    {"lines across the edges", 12, false},
    {"lines from far outside", 400, false},
    {"horizontal and vertical lines across the edges", 12, true},
};

TEST(QtCanvasRuns, LinesAreThoseOfThePixelWalk) {
  EnsureApplication();
  std::mt19937 random(20251216);
  constexpr int kWidth = 37, kHeight = 23;
  for (const Shape& shape : kShapes) {
    for (int scale : {1, 2}) {
      for (bool dotted : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << shape.name << ", scale " << scale << (dotted ? ", dotted" : ", solid"));
        std::uniform_int_distribution<int> xs(-shape.spread, kWidth + shape.spread);
        std::uniform_int_distribution<int> ys(-shape.spread, kHeight + shape.spread);
        for (int round = 0; round < 150; ++round) {
          QImage image = Blank(kWidth, kHeight, scale);
          QImage reference = Blank(kWidth, kHeight, scale);
          QtImageCanvas canvas(image, nullptr);
          ReferencePainter painter(reference, scale);
          const QRgb pen = 0xFF000000 | (random() & 0xFFFFFF);
          const QRgb brush = 0xFF000000 | (random() & 0xFFFFFF);
          canvas.SetPenColor(pen & 0xFFFFFF);
          canvas.SetBrushColor(brush & 0xFFFFFF);
          canvas.SetPenStyle(dotted ? TPenStyle::Dot : TPenStyle::Solid);
          // A polyline of three segments: each LineTo starts its own dot pattern.
          int x = xs(random), y = ys(random);
          canvas.MoveTo(x, y);
          std::string path = std::to_string(x) + "," + std::to_string(y);
          for (int segment = 0; segment < 3; ++segment) {
            int nx = xs(random), ny = ys(random);
            if (shape.straight) {
              if (random() % 2)
                ny = y;
              else
                nx = x;
            }
            canvas.LineTo(nx, ny);
            painter.Line(x, y, nx, ny, pen, dotted, brush);
            path += " -> " + std::to_string(nx) + "," + std::to_string(ny);
            x = nx;
            y = ny;
          }
          ASSERT_EQ(FirstDifference(image, reference), "") << path;
        }
      }
    }
  }
}

TEST(QtCanvasRuns, RectanglesAreTheirFillAndFourWalkedEdges) {
  EnsureApplication();
  std::mt19937 random(1216);
  constexpr int kWidth = 29, kHeight = 19;
  for (int scale : {1, 2}) {
    for (bool dotted : {false, true}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << (dotted ? ", dotted" : ", solid"));
      std::uniform_int_distribution<int> xs(-8, kWidth + 8);
      std::uniform_int_distribution<int> ys(-8, kHeight + 8);
      for (int round = 0; round < 300; ++round) {
        QImage image = Blank(kWidth, kHeight, scale);
        QImage reference = Blank(kWidth, kHeight, scale);
        QtImageCanvas canvas(image, nullptr);
        ReferencePainter painter(reference, scale);
        const QRgb pen = 0xFF000000 | (random() & 0xFFFFFF);
        const QRgb brush = 0xFF000000 | (random() & 0xFFFFFF);
        canvas.SetPenColor(pen & 0xFFFFFF);
        canvas.SetBrushColor(brush & 0xFFFFFF);
        canvas.SetPenStyle(dotted ? TPenStyle::Dot : TPenStyle::Solid);
        int left = xs(random), right = xs(random), top = ys(random), bottom = ys(random);
        const std::string box = std::to_string(left) + "," + std::to_string(top) + " " +
                                std::to_string(right) + "," + std::to_string(bottom);
        canvas.Rectangle(left, top, right, bottom);
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        if (right > left && bottom > top) {
          for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) painter.Pixel(x, y, brush);
          // The outline walks clockwise from the top-left corner, each edge its own LineTo.
          const int lastX = right - 1, lastY = bottom - 1;
          painter.Line(left, top, lastX, top, pen, dotted, brush);
          painter.Line(lastX, top, lastX, lastY, pen, dotted, brush);
          painter.Line(lastX, lastY, left, lastY, pen, dotted, brush);
          painter.Line(left, lastY, left, top, pen, dotted, brush);
          if (lastX == left || lastY == top) painter.Pixel(lastX, lastY, pen);
        }
        ASSERT_EQ(FirstDifference(image, reference), "") << box;
      }
    }
  }
}

}  // namespace
