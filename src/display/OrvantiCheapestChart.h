// The cheapest window on the chart and in its tooltip: the line that tells it and the marks under
// its bars. Drawn after the chart's own steps, so with the feature off the chart is as it was.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "OrvantiChartMapping.h"
#include "OrvantiCheapest.h"
#include "OrvantiText.h"

// Where the window's line may be broken in two when it does not fit on one.
constexpr char kCheapestTextBreak[] = "; ";

// The mark colour under the window's bars: magenta, which the chart uses for nothing else.
constexpr TColor kCheapestMarkColor = 0xCC00CC;
// The marks' height in (logical) pixels: enough to be found at a glance at 96 dpi; a canvas of a
// higher resolution paints each pixel as its block, so they grow with it.
constexpr int kCheapestMarkRows = 3;

// A box of pixels: columns Left..Right-1, rows Top..Bottom-1.
struct TPixelBox {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// Where a text box of width by height fits inside area without coming within one pixel of any of
// the bars: the topmost place, and of those the leftmost. False when there is none.
bool PlaceCheapestText(const TPixelBox& area, const std::vector<TPixelBox>& bars, int width, int height,
                       int& x, int& y);

// What the overlay draws on a chart that has been painted.
struct TCheapestChart {
  std::string Text;
  // Where the text may go, and the painted bars that it must leave visible.
  TPixelBox TextArea;
  std::vector<TPixelBox> Bars;
  // One box under each bar of the window.
  std::vector<TPixelBox> Marks;
};

// The overlay of window on a chart of model (slotsPerDay 24..96) drawn with mapping: its line text,
// where it may go, the bars it must leave visible, and a mark of kCheapestMarkRows rows under each
// of the window's bars (today's bar the left one of a slot's pair, tomorrow's the right one), just
// below the plot's bottom.
TCheapestChart CheapestChartOf(const TCheapestWindow& window, const std::string& text,
                               const TPorssihinnat& model, int slotsPerDay, const TChartMapping& mapping);

// Paints the marks, then the text in black on white in "Arial", 12 pixels high where it fits
// (PlaceCheapestText), else smaller, down to 10 pixels, then broken after its "; " into two lines
// from 12 pixels down, then at 9 and 8 pixels; a text that fits nowhere is left out (the tooltip
// still has it). Paints nothing else.
void DrawCheapestChart(Canvas& canvas, const TCheapestChart& chart);
