// The conformance table's canvas on Windows: GDI into a DIB section, which needs no display.
#include <cmath>

#include "BandedPaint.h"
#include "CanvasConformance.h"
#include "RecordingCanvas.h"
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

// The calls are kept, measuring text in the picture's fonts, and drawn into the picture band by
// band when a pixel is read, as Win32PaintBox paints.
class GdiPaintSurface : public TestSurface {
 public:
  GdiPaintSurface(int width, int height, int dpi) : picture_(0, 0), calls_(width, height) {
    const double scale = dpi / 96.0;
    picture_.SetScale(scale);
    picture_.Resize(static_cast<int>(std::lround(width * scale)),
                    static_cast<int>(std::lround(height * scale)));
    calls_.MeasureWith(&picture_);
  }
  Canvas& Draw() override { return calls_; }
  TColor Pixel(int x, int y) override {
    if (!calls_.Records().empty()) {
      PaintInBands(calls_, picture_, BandRows(picture_), [] {});
      calls_.Clear();
    }
    return picture_.Pixel(x, y);
  }

 private:
  GdiCanvas picture_;
  RecordingCanvas calls_;
};

}  // namespace

std::unique_ptr<TestSurface> MakeSurface(int width, int height) {
  return std::make_unique<GdiTestSurface>(width, height);
}

std::unique_ptr<TestSurface> MakeScaledSurface(int width, int height, int dpi) {
  return std::make_unique<GdiPaintSurface>(width, height, dpi);
}
