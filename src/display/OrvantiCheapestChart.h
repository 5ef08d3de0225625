// The cheapest window on the chart and in its tooltip: the line that tells it and the marks under
// its bars. Drawn after the chart's own steps, so with the feature off the chart is as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "OrvantiChartMapping.h"
#include "OrvantiCheapest.h"
#include "OrvantiText.h"

// The mark colour under the window's bars: magenta, which the chart uses for nothing else.
constexpr TColor kCheapestMarkColor = 0xCC00CC;
// The marks' height in (logical) pixels: enough to be found at a glance at 96 dpi; a canvas of a
// higher resolution paints each pixel as its block, so they grow with it.
constexpr int kCheapestMarkRows = 3;

// A slot's start on the clock as "HH.MM": "13.15"; the slot after the last one of a day starts at
// "00.00". The second pass of the hour that comes twice on the day summer time ends is marked
// "03.15²".
std::string SlotClockText(const TSlotTime& time);

// A length in minutes as the texts write it: "3 h", "45 min", "1 h 30 min".
std::string CheapestLengthText(int minutes);

// When a window found on a model of slotsPerDay slots lies: "02.00–05.00" or "huomenna
// 02.00–05.00" when it starts and ends on one day and is shorter than a day, else both ends with
// their day, "tänään 22.00 – huomenna 06.00" (the end being the end of its last slot).
std::string CheapestSpanText(const TCheapestWindow& window, int slotsPerDay);

// The window with its times: as it is when the search timed it, else on days of 24 hours of
// slotsPerDay slots.
TCheapestWindow TimedCheapestWindow(const TCheapestWindow& window, int slotsPerDay);

// The clock times of a timed window without their days: "02.00–05.00".
std::string ClockSpanText(const TCheapestWindow& timed);

// The one line (UTF-8) that answers "when is it cheapest": for a window found on a model of
// slotsPerDay slots "Halvin 3 h: huomenna 02.00–05.00, ka 2.9 c/kWh" (CheapestSpanText, the
// mean with one decimal); with no window why not ("ei tarpeeksi tunnettuja hintoja", "ei tämän
// päivän hintoja"); while tomorrow's prices are not published "; huomisen hinnat puuttuvat vielä"
// after it. Empty when the feature is off.
std::string CheapestWindowText(const TCheapestWindow& window, int slotsPerDay);

// text with the window's line (CheapestWindowText) added as a line of its own; text alone while
// the feature is off.
std::string WithCheapestLine(const std::string& text, const TCheapestWindow& window, int slotsPerDay);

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

// The overlay of window on a chart of model (slotsPerDay 24..96) drawn with mapping: the line,
// where it may go, the bars it must leave visible, and a mark of kCheapestMarkRows rows under each
// of the window's bars (today's bar the left one of a slot's pair, tomorrow's the right one), just
// below the plot's bottom.
TCheapestChart CheapestChartOf(const TCheapestWindow& window, const TPorssihinnat& model, int slotsPerDay,
                               const TChartMapping& mapping);

// Paints the marks, then the text in black on white in "Arial", 12 pixels high where it fits
// (PlaceCheapestText), else smaller, down to 10 pixels, then broken after its "; " into two lines
// from 12 pixels down, then at 9 and 8 pixels; a text that fits nowhere is left out (the tooltip
// still has it). Paints nothing else.
void DrawCheapestChart(Canvas& canvas, const TCheapestChart& chart);
