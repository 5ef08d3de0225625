// The conformance table's canvas on Linux: the Qt canvas on an image, offscreen.
#include <QGuiApplication>
#include <QImage>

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

}  // namespace

std::unique_ptr<TestSurface> MakeSurface(int width, int height) {
  EnsureApplication();
  return std::make_unique<QtTestSurface>(width, height);
}
