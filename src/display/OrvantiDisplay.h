// The drawing of the main window: the bar strip of the coming hours, the day chart and the chart's
// click read-out. The window (TFormOrvanti) derives from this class, so these fields and handlers
// are the window's own; nothing here knows a toolkit, everything draws on a Canvas.
#pragma once

#include <string>

#include "../platform/Canvas.h"

class TPorssihinnat;

// Slots per day of the current price model, 24 or 96; 0 until the first model exists. Written only
// by the window's CreateModel.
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
  // Draws on the strip's canvas when the model's page date is not empty.
  void PaintBoxPalkitPaint(Canvas& canvas);
  void DrawBarStrip(Canvas& canvas);
  void DrawBarRow(Canvas& canvas, int i);
  double RowPrice(int i) const;
  bool RowStartsHour(int i) const;
  int RowSlot(int i) const;
  double HourMax = 0;

  // ---- Day chart ----
  void PaintBoxKayratPaint(Canvas& canvas);
  void DrawChart(Canvas& canvas);
  void DrawScale(Canvas& canvas, bool withGrid);
  void DrawPriceGrid(Canvas& canvas);
  void DrawAxes(Canvas& canvas);
  void DrawDayBars(Canvas& canvas);
  void DrawCurve(Canvas& canvas, const double (&table)[2][96]);
  // Pixel mappings of the last chart paint's size (chartWidth_, chartHeight_).
  int PriceToY(double price) const;
  int SlotToX(double position) const;

  // ---- Read-out ----
  // A press at x on a chart of width chartWidth: sets the chart's hint (SetChartHint).
  void PaintBoxKayratMouseDown(int x, int y, int chartWidth);

 protected:
  // The window resizes the strip's paint box to this height (DrawBarStrip sets it every paint).
  virtual void SetStripHeight(int height) = 0;
  // The window sets the chart's tooltip text.
  virtual void SetChartHint(const std::string& hint) = 0;

  int chartWidth_ = 0;
  int chartHeight_ = 0;
};
