// The conformance table's canvas on Linux: the Qt canvas on an image, offscreen.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "CanvasConformance.h"
#include "QtCanvas.h"

namespace {

// Fonts need the application object; the offscreen platform needs no display.
void EnsureApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_canvas_qt";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

class QtTestSurface : public TestSurface {
 public:
  QtTestSurface(int width, int height)
      : image_(width, height, QImage::Format_RGB32), canvas_(image_, nullptr) {
    image_.fill(Qt::white);
  }
  Canvas& Draw() override { return canvas_; }
  TColor Pixel(int x, int y) override { return image_.pixel(x, y) & 0xFFFFFF; }

 private:
  QImage image_;
  QtImageCanvas canvas_;
};

// A painter at the device pixel ratio, as a paint area's paint event has one on the window's
// backing store.
class QtPaintSurface : public TestSurface {
 public:
  QtPaintSurface(int width, int height, int dpi)
      : image_(static_cast<int>(std::lround(width * dpi / 96.0)),
               static_cast<int>(std::lround(height * dpi / 96.0)), QImage::Format_RGB32) {
    image_.fill(Qt::white);
    image_.setDevicePixelRatio(dpi / 96.0);
    painter_.begin(&image_);
    canvas_.Attach(&painter_, width, height);
  }
  Canvas& Draw() override { return canvas_; }
  TColor Pixel(int x, int y) override {
    if (painter_.isActive()) {
      canvas_.Detach();
      painter_.end();
    }
    return image_.pixel(x, y) & 0xFFFFFF;
  }

 private:
  QImage image_;
  QPainter painter_;
  QtPainterCanvas canvas_;
};

}  // namespace

std::unique_ptr<TestSurface> MakeSurface(int width, int height) {
  EnsureApplication();
  return std::make_unique<QtTestSurface>(width, height);
}

std::unique_ptr<TestSurface> MakeScaledSurface(int width, int height, int dpi) {
  EnsureApplication();
  return std::make_unique<QtPaintSurface>(width, height, dpi);
}
