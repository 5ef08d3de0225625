// The drawing of the main window: the bar strip of the coming hours, the day chart and the chart's
// click read-out. The window hands in what is drawn (TDisplayInput) and gets back what it needs of
// the drawing (the strip's height, the read-out of a press); nothing here knows the window or a
// toolkit or calls back into it, everything draws on a Canvas.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "OrvantiChartMapping.h"
#include "OrvantiCheapest.h"
#include "OrvantiText.h"
#include "OrvantiTotalPrice.h"

// Chart margins, also used by the busy dot and the read-out.
constexpr int ChartLeftMargin = 25;
constexpr int ChartBottomMargin = 20;

// What the strip and the tray show for a slot without a price.
extern const char kNoPriceText[];

// The smallest chart that stays readable: wide enough (over 300 pixels) for hour labels in their
// 12-pixel font with each label's box clear of the next one's (24 slots of 14 pixels: "23", the
// widest, is 14 pixels wide in that font), and high enough (over 80 pixels) for price labels in
// the same font. A smaller one shrinks its labels until they run into each other.
constexpr int kMinChartWidth = ChartLeftMargin + 24 * 14;
constexpr int kMinChartHeight = 81;

// The colour of a strip bar of that price: lime up to rajaL, then yellow-green, orange above rajaM,
// red above rajaH and dark red above 50 c/kWh. The notification-area icon takes the same colour.
TColor StripBarColor(double price, int rajaH, int rajaM, int rajaL);

// Height -12 when dimension > limit, else -RoundHalfAway(proposed), at least 6 pixels; "Arial"
// from 8 pixels up, "Small Fonts" below.
void ChooseFont(Canvas& canvas, double dimension, double limit, double proposed);

// What the drawing is drawn from: the window's clock fields and settings, the current model and
// the texts of why no prices are shown. A plain value the window fills before each paint or press.
struct TDisplayInput {
  // The current hour and quarter hour as places in today's row: counted in real time from midnight
  // (hour * 4 + minute div 15 in both modes on a day of 24 hours).
  int CurrentHour = 0;
  int CurrentQuarter = 0;
  int CurrentMinute = 0;
  int Vaakapalkkeja = 4;
  int RajaH = 20;
  int RajaM = 12;
  int RajaL = 5;
  // Slots per day of the model, 24 or 96; 0 before there is one. The drawing and the read-out do
  // nothing while it is outside 24..96.
  int SlotsPerDay = 0;
  // The current price model, owned by the window; read, never changed.
  const TPorssihinnat* PriceModel = nullptr;
  // A line or two (UTF-8) telling why no prices are shown.
  std::vector<std::string> NoPricesText;
  // Non-empty while the prices shown are older than a fetch that went wrong: the chart then carries
  // a small red mark in its lower left corner.
  std::string FetchTrouble;
  // The cheapest window to mark and tell; Off draws and adds nothing.
  TCheapestWindow Cheapest;
  // Its line as the chart and its tooltip tell it (the view's CheapestWindowText); empty while off.
  std::string CheapestLine;
  // While PriceModel holds the totals of the price paid: the exchange prices they were made of, the
  // contract and today's midnight, so that the read-out and the tooltip tell a slot's parts;
  // nullptr while the exchange prices are shown.
  const TPorssihinnat* SpotModel = nullptr;
  TTotalPriceSettings Totals;
  TDateTime Today = 0.0;
};

class TOrvantiDisplay {
 public:
  TDisplayInput Input;
  // The chart's scale, rewritten at every chart paint.
  double ChartEnd = 0, ChartMax = 0, ChartStart = 0, ChartMin = 0;
  int ScaleStart = 0, ScaleEnd = 1, ScaleBottom = 0, ScaleTop = 1;

  // ---- Bar strip ----
  // Draws on the strip's canvas when there is a model, its page date is not empty and SlotsPerDay
  // is 24..96. A model of 24..96 slots without a page date: the strip cleared white at the canvas's
  // size. Otherwise draws nothing.
  void PaintBoxPalkitPaint(Canvas& canvas);
  // The height the strip's paint box is to have while PaintBoxPalkitPaint draws a strip:
  // Vaakapalkkeja * 14 (none below 0); -1 when it draws none, which leaves the height as it is.
  int StripHeight() const;
  // Paints every row at the height of Vaakapalkkeja rows, whatever height the canvas still
  // reports; the width is the canvas's.
  void DrawBarStrip(Canvas& canvas);
  // Paints row i with the geometry of the running DrawBarStrip.
  void DrawBarRow(Canvas& canvas, int i);
  // The price of row i (today's, then tomorrow's past midnight); 0 when missing, also for a row
  // past the end of tomorrow.
  double RowPrice(int i) const;
  // True when row i has a price (HasPrice of its day and slot): a row without one shows a dash
  // instead of a number.
  bool RowHasPrice(int i) const;
  // True when row i is the first quarter of a clock hour; always false in hourly mode.
  bool RowStartsHour(int i) const;
  // The highest quarter price (at least 0) of the hour that begins at the current row, and whether
  // any of its quarters has a price.
  double HourMax = 0;
  bool HourHasPrice = false;

  // ---- Day chart ----
  // Draws when there is a model and Input.SlotsPerDay is 24..96: without a page date the cleared chart
  // area with NoPricesText, else the chart, with NoPricesText over it while no slot has a price,
  // or with the red mark while FetchTrouble is set.
  void PaintBoxKayratPaint(Canvas& canvas);
  // Clears the chart area and writes NoPricesText at its top left.
  void DrawNoPrices(Canvas& canvas);
  // True while the chart shows NoPricesText: a model of 24..96 slots without a page date or
  // without a price.
  bool ShowsNoPricesText() const;
  // Paints the whole chart at the canvas's size and rewrites the eight scale fields.
  void DrawChart(Canvas& canvas);
  void DrawScale(Canvas& canvas, bool withGrid);
  void DrawPriceGrid(Canvas& canvas);
  void DrawAxes(Canvas& canvas);
  void DrawDayBars(Canvas& canvas);
  void DrawCurve(Canvas& canvas, const double (&table)[2][kSlotCells]);
  // The mapping of the last chart paint's size (chartWidth_, chartHeight_) and the scale fields.
  TChartMapping Mapping() const;
  int PriceToY(double price) const;
  int SlotToX(double position) const;
  // The left edge x of slot s's pair of bars and the width of each bar (today's from x, tomorrow's
  // from x + half), at the last chart paint's scale.
  void BarColumns(int s, int& x, int& half) const;

  // ---- Cheapest window ----
  // After the chart, while it shows a price: marks under the window's bars and its line where the
  // line hides no bar, drawn by OrvantiCheapestChart on this chart's mapping.
  void DrawCheapestOverlay(Canvas& canvas);

  // ---- Read-out ----
  // The slot of today whose pair of bars a press at x on a chart of width chartWidth falls on (the
  // read-out's slot); -1 for a press in the left margin, on a chart no wider than the margin,
  // beyond the last slot or without a model. What the read-out says is the view's
  // (ChartHintAt in OrvantiReadOut).
  int SlotAt(int x, int chartWidth) const;

  // ---- Busy dot ----
  // The black dot of a running fetch, in the chart's lower left corner where the red mark goes, on
  // a chart of that height; the next chart paint wipes it.
  void DrawBusyDot(Canvas& canvas, int chartHeight);

 private:
  int SlotsPerHour() const;
  // Row i's slot counted over the two days from today's first slot.
  long long RowSlotFromToday(int i) const;
  bool QuarterHourMode() const;
  // A dot of that colour in the lower left corner, outside the plot.
  static void DrawCornerDot(Canvas& canvas, TColor colour, int chartHeight);

  int chartWidth_ = 0;
  int chartHeight_ = 0;
  // Input.NoPricesText from (x, y), each line broken at its blanks to the canvas's width less the
  // inset (WrapText), one under the other while they fit.
  void WriteNoPricesText(Canvas& canvas, int x, int y);
  // The strip's size during DrawBarStrip: the canvas's width and the height of its rows.
  int stripWidth_ = 0;
  int stripHeight_ = 0;
};
