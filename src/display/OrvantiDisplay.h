// The drawing of the main window: the bar strip of the coming hours, the day chart and the chart's
// click read-out. The window (TFormOrvanti) derives from this class, so these fields and handlers
// are the window's own; nothing here knows a toolkit, everything draws on a Canvas.
#pragma once

#include <string>
#include <vector>

#include "../platform/Canvas.h"
#include "OrvantiCheapest.h"

class TPorssihinnat;

// Slots per day of the current price model, 24 or 96; 0 until the first model exists. Written only
// by the window's CreateModel; defined in this library. The drawing and the read-out do nothing
// while it is outside 24..96, so no table is ever indexed past its 96 cells.
extern int SlotsPerDay;

// Chart margins, also used by the busy dot and the read-out.
constexpr int ChartLeftMargin = 25;
constexpr int ChartBottomMargin = 20;

// Height -12 when dimension > limit, else -RoundHalfAway(proposed), at least 6 pixels; "Arial"
// from 8 pixels up, "Small Fonts" below.
void ChooseFont(Canvas& canvas, double dimension, double limit, double proposed);

class TOrvantiDisplay {
 public:
  virtual ~TOrvantiDisplay() = default;

  // Clock fields, set by the window's start-up and tick.
  int CurrentHour = 0;
  int CurrentQuarter = 0;  // hour * 4 + minute div 15, in both modes
  int CurrentMinute = 0;
  // Settings.
  int Vaakapalkkeja = 4;
  int RajaH = 20;
  int RajaM = 12;
  int RajaL = 5;
  bool Vartti = true;
  // The current price model, owned by the window.
  TPorssihinnat* PriceModel = nullptr;
  // The chart's scale, rewritten at every chart paint.
  double ChartEnd = 0, ChartMax = 0, ChartStart = 0, ChartMin = 0;
  int ScaleStart = 0, ScaleEnd = 1, ScaleBottom = 0, ScaleTop = 1;

  // ---- Bar strip ----
  // Draws on the strip's canvas when there is a model, its page date is not empty and SlotsPerDay
  // is 24..96; otherwise draws nothing and leaves the strip's height alone.
  void PaintBoxPalkitPaint(Canvas& canvas);
  // Sets the strip's height to Vaakapalkkeja * 14 (SetStripHeight) and paints every row at that
  // height, whatever height the canvas still reports; the width is the canvas's.
  void DrawBarStrip(Canvas& canvas);
  // Paints row i with the geometry of the running DrawBarStrip.
  void DrawBarRow(Canvas& canvas, int i);
  // The price of row i (today's, then tomorrow's past midnight); 0 when missing, also for a row
  // past the end of tomorrow.
  double RowPrice(int i) const;
  // True when row i is the first quarter of a clock hour; always false in hourly mode.
  bool RowStartsHour(int i) const;
  // The slot of the day that row i shows (quarter-hour mode), 0..SlotsPerDay-1.
  int RowSlot(int i) const;
  // The highest quarter price (at least 0) of the hour that begins at the current row.
  double HourMax = 0;

  // ---- Why no prices ----
  // A line or two (UTF-8) telling why no prices are shown; set by the window after each reload.
  std::vector<std::string> NoPricesText;
  // Non-empty while the prices shown are older than a fetch that went wrong (set by the window):
  // the chart then carries a small red mark in its lower left corner.
  std::string FetchTrouble;

  // ---- Day chart ----
  // Draws when there is a model and SlotsPerDay is 24..96: without a page date the cleared chart
  // area with NoPricesText, else the chart, with NoPricesText over it while no slot has a price,
  // or with the red mark while FetchTrouble is set.
  void PaintBoxKayratPaint(Canvas& canvas);
  // Clears the chart area and writes NoPricesText at its top left.
  void DrawNoPrices(Canvas& canvas);
  // Paints the whole chart at the canvas's size and rewrites the eight scale fields.
  void DrawChart(Canvas& canvas);
  void DrawScale(Canvas& canvas, bool withGrid);
  void DrawPriceGrid(Canvas& canvas);
  void DrawAxes(Canvas& canvas);
  void DrawDayBars(Canvas& canvas);
  void DrawCurve(Canvas& canvas, const double (&table)[2][96]);
  // Pixel mappings of the last chart paint's size (chartWidth_, chartHeight_).
  int PriceToY(double price) const;
  int SlotToX(double position) const;
  // The left edge x of slot s's pair of bars and the width of each bar (today's from x, tomorrow's
  // from x + half), at the last chart paint's scale.
  void BarColumns(int s, int& x, int& half) const;

  // ---- Cheapest window ----
  // The window to show, set by the window logic; Off draws and adds nothing.
  TCheapestWindow Cheapest;
  // After the chart, while it shows a price: marks under the window's bars and its line where the
  // line hides no bar (OrvantiCheapestChart.cpp).
  void DrawCheapestOverlay(Canvas& canvas);

  // ---- Read-out ----
  // A press at x on a chart of width chartWidth (any button, y unused): sets the chart's hint
  // (SetChartHint) to the slot's time span and prices, a missing price written "-", and the cheapest
  // window's line. A press in the left margin, on a chart no wider than the margin, outside the
  // slots or without a model clears the hint down to that line.
  void PaintBoxKayratMouseDown(int x, int y, int chartWidth);

 protected:
  // The window resizes the strip's paint box to this height (DrawBarStrip sets it every paint).
  virtual void SetStripHeight(int height) = 0;
  // The window sets the chart's tooltip text.
  virtual void SetChartHint(const std::string& hint) = 0;

  int chartWidth_ = 0;
  int chartHeight_ = 0;
  // NoPricesText, one line under the other from (x, y).
  void WriteNoPricesText(Canvas& canvas, int x, int y);
  // The strip's size during DrawBarStrip: the canvas's width and the height just set.
  int stripWidth_ = 0;
  int stripHeight_ = 0;
};
