// The conformance table's canvas on Windows: GDI into a DIB section, which needs no display.
#include "CanvasConformance.h"
#include "Win32Canvas.h"

namespace {

class GdiTestSurface : public TestSurface {
 public:
  GdiTestSurface(int width, int height) : canvas_(width, height) {}
  Canvas& Draw() override { return canvas_; }
  TColor Pixel(int x, int y) override { return canvas_.Pixel(x, y); }

 private:
  GdiCanvas canvas_;
};

}  // namespace

std::unique_ptr<TestSurface> MakeSurface(int width, int height) {
  return std::make_unique<GdiTestSurface>(width, height);
}
