// The strip and the chart with "Tuntikeskiarvot" on, pixel by pixel on the backend's own canvas (Qt
// offscreen on Linux, GDI under Wine): fed the hourly means as the window feeds them, the pictures
// are those of the means worked out by hand, not the quarter prices'; the four rows of an hour in
// the strip end at the same pixel, where the quarters' do not. (In the chart the curves cross the
// bars' tops, so there the picture of the hand-made means stands for their level.)
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CanvasConformance.h"
#include "DisplayTestSupport.h"
#include "OrvantiHourlyMean.h"

namespace {

constexpr int kStripWidth = 300;
constexpr int kStripHours = 4;
constexpr int kStripHeight = kStripHours * 14;
constexpr int kChartWidth = 420;
constexpr int kChartHeight = 150;
// The strip's bars begin here; its price texts lie right of kStripBarsEnd.
constexpr int kStripBarLeft = 20;
constexpr int kStripBarsEnd = 250;

struct Picture {
  int width = 0;
  std::vector<TColor> pixels;
  TColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool operator==(const Picture& other) const { return pixels == other.pixels; }
};

Picture Paint(TOrvantiDisplay& display, bool strip) {
  const int width = strip ? kStripWidth : kChartWidth;
  const int height = strip ? kStripHeight : kChartHeight;
  std::unique_ptr<TestSurface> surface = MakeSurface(width, height);
  if (strip)
    display.PaintBoxPalkitPaint(surface->Draw());
  else
    display.PaintBoxKayratPaint(surface->Draw());
  Picture picture;
  picture.width = width;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels.push_back(surface->Pixel(x, y));
  return picture;
}

// The last pixel of strip row i's bar: the rightmost pixel that is not white on the row's first
// line inside its outline, left of the price texts.
int StripBarEnd(const Picture& strip, int i) {
  const int rowPixels = (kStripHeight - 2) / kStripHours / 4;
  const int y = i * rowPixels + 2;
  int end = -1;
  for (int x = kStripBarLeft; x < kStripBarsEnd; ++x)
    if (strip.At(x, y) != clWhite) end = x;
  return end;
}

TEST(HourlyMeanPixels, TheStripAndTheChartShowTheHoursMeans) {
  // Hour h's quarters at base(h) - 0.9, - 0.3, + 0.3, + 0.9, so that its mean is base(h); 14.15 has
  // no price, and hour 14's mean is that of its three others. Tomorrow's at base(h) + 1.
  const double steps[] = {-0.9, -0.3, 0.3, 0.9};
  const auto base = [](int h) { return 3.0 + (h * 5) % 9; };
  std::unique_ptr<TPorssihinnat> spot = MakeModel(true);
  std::unique_ptr<TPorssihinnat> byHand = MakeModel(true);
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < 96; ++s) {
      spot->Hinta[d][s] = base(s / 4) + d + steps[s % 4];
      byHand->Hinta[d][s] = base(s / 4) + d;
    }
  }
  spot->Hinta[0][57] = EiHintaa;
  for (int s = 56; s < 60; ++s) byHand->Hinta[0][s] = base(14) + (steps[0] + steps[2] + steps[3]) / 3;
  spot->HuomennaTiedossa = byHand->HuomennaTiedossa = true;
  spot->Laske();
  byHand->Laske();

  // Each display shows its model at 13.05.
  const auto show = [](TestDisplay& display, TPorssihinnat& model) {
    Attach(display, model);
    display.Input.CurrentHour = 13;
    display.Input.CurrentQuarter = 13 * 4;
    display.Input.CurrentMinute = 5;
    display.Input.Vaakapalkkeja = kStripHours;
  };
  // As the window hands the means to the display.
  TPorssihinnat means;
  MakeHourlyMeanModel(*spot, means);
  TestDisplay display;
  show(display, means);
  TestDisplay handDisplay;
  show(handDisplay, *byHand);
  TestDisplay spotDisplay;
  show(spotDisplay, *spot);

  for (const bool strip : {true, false}) {
    SCOPED_TRACE(strip ? "strip" : "chart");
    const Picture shown = Paint(display, strip);
    EXPECT_TRUE(shown == Paint(handDisplay, strip)) << "not the picture of the hourly means";
    const Picture quarters = Paint(spotDisplay, strip);
    EXPECT_FALSE(shown == quarters) << "the picture of the quarter prices";
    if (!strip) continue;

    // The strip's rows of hours 13 to 16.
    for (int h = 0; h < kStripHours; ++h) {
      SCOPED_TRACE(testing::Message() << "hour " << 13 + h);
      const int end = StripBarEnd(shown, 4 * h);
      ASSERT_GT(end, kStripBarLeft);
      for (int q = 1; q < 4; ++q) EXPECT_EQ(StripBarEnd(shown, 4 * h + q), end) << "quarter " << q;
      // The quarters' own prices rise through the hour: their first and last rows end apart.
      if (h != 1) {
        EXPECT_LT(StripBarEnd(quarters, 4 * h), StripBarEnd(quarters, 4 * h + 3));
      }
    }
  }
}

}  // namespace
