// The smallest chart the window allows, on the backend's own canvas (Qt offscreen on Linux, GDI
// under Wine): its hour and price labels are in their full 12-pixel font and each hour label's box
// is clear of the next one's; a pixel less a slot, or a pixel lower, they no longer are.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CanvasConformance.h"
#include "DisplayTestSupport.h"

namespace {

// The hour labels of a chart paint: the texts in the bottom margin, left to right, each with the
// width of its box on the backend's canvas.
struct HourLabel {
  int x;
  int width;
  int fontHeight;
  std::string text;
};

std::vector<HourLabel> HourLabels(TOrvantiDisplay& display, int width, int height) {
  std::unique_ptr<TestSurface> surface = MakeSurface(width, height);
  RecordingCanvas calls(width, height);
  calls.MeasureWith(&surface->Draw());
  display.PaintBoxKayratPaint(calls);
  std::vector<HourLabel> labels;
  for (const Record& r : calls.Calls(Op::TextOut)) {
    if (r.y1 < height - ChartBottomMargin) continue;
    calls.SetFontName(r.fontName);
    calls.SetFontHeight(r.fontHeight);
    labels.push_back({r.x1, calls.TextWidth(r.text), r.fontHeight, r.text});
  }
  // Drawn from the last hour to the first.
  return std::vector<HourLabel>(labels.rbegin(), labels.rend());
}

// Whether every label is in the 12-pixel font and clear of the next one.
bool Readable(const std::vector<HourLabel>& labels, std::string& why) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (labels[i].fontHeight != -12) {
      why = "label " + labels[i].text + " in font " + std::to_string(labels[i].fontHeight);
      return false;
    }
    if (i + 1 < labels.size() && labels[i].x + labels[i].width > labels[i + 1].x) {
      why = "label " + labels[i].text + " runs into " + labels[i + 1].text;
      return false;
    }
  }
  return true;
}

TEST(ReadablePixels, TheSmallestChartKeepsEveryLabelWholeAndApart) {
  for (bool quarters : {false, true}) {
    SCOPED_TRACE(quarters ? "quarter hours" : "hours");
    std::unique_ptr<TPorssihinnat> model = MakeModel(quarters);
    FillDay(*model, 0, 7.5);
    FillDay(*model, 1, 9.0);
    model->Hinta[0][3] = 23.4;
    model->Laske();
    TestDisplay display;
    Attach(display, *model);

    std::vector<HourLabel> labels = HourLabels(display, kMinChartWidth, kMinChartHeight);
    ASSERT_EQ(labels.size(), 24u);
    std::string why;
    EXPECT_TRUE(Readable(labels, why)) << why;
    // The price labels too: every text left of the plot.
    std::unique_ptr<TestSurface> surface = MakeSurface(kMinChartWidth, kMinChartHeight);
    RecordingCanvas calls(kMinChartWidth, kMinChartHeight);
    calls.MeasureWith(&surface->Draw());
    display.PaintBoxKayratPaint(calls);
    int priceLabels = 0;
    for (const Record& r : calls.Calls(Op::TextOut))
      if (r.x1 < ChartLeftMargin && r.y1 < kMinChartHeight - ChartBottomMargin) {
        ++priceLabels;
        EXPECT_EQ(r.fontHeight, -12) << r.text;
      }
    EXPECT_GE(priceLabels, 2);

    // The width gives each slot the widest label: a pixel less a slot and the labels run into
    // each other.
    int widest = 0;
    for (const HourLabel& label : labels) widest = std::max(widest, label.width);
    EXPECT_GE(kMinChartWidth, ChartLeftMargin + 24 * widest);
    EXPECT_FALSE(Readable(HourLabels(display, ChartLeftMargin + 24 * (widest - 1), kMinChartHeight), why));
    // And the height: a pixel less and the price labels shrink.
    RecordingCanvas lower(kMinChartWidth, kMinChartHeight - 1);
    lower.MeasureWith(&surface->Draw());
    display.PaintBoxKayratPaint(lower);
    bool smallerPrices = false;
    for (const Record& r : lower.Calls(Op::TextOut))
      if (r.x1 < ChartLeftMargin && r.fontHeight != -12) smallerPrices = true;
    EXPECT_TRUE(smallerPrices);
  }
}

}  // namespace
