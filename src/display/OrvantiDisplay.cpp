#include "OrvantiDisplay.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "KvNumber.h"
#include "KvStrNum.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiText.h"
#include "OrvantiTextFit.h"

const char kNoPriceText[] = "–";

namespace {

constexpr int kChartTopMargin = 5;
// The text that tells why no prices are shown.
constexpr int kNoPricesInset = 4;
constexpr int kNoPricesFontHeight = -13;
constexpr int kNoPricesLineStep = 16;
constexpr int kStripRowPixels = 14;
constexpr int kStripBarLeft = 20;
constexpr double kDarkRedAbove = 50.0;

constexpr TColor kDarkRed = 0xAA0000;
constexpr TColor kOrange = 0xFFAA00;
constexpr TColor kYellowGreen = 0xDDFF00;
constexpr TColor kLightBlue = 0x9999FF;
constexpr TColor kCurveGreen = 0x119911;
constexpr TColor kLightRed = 0xFF9999;

// The scale bounds are 32-bit integers rounded outward from the extremes; an extreme beyond that
// range is held at its edge so the rounding cannot fail.
double ScaleLimit(double v) {
  constexpr double kLimit = 2147483647.0;
  if (std::isnan(v)) return 0;
  if (v > kLimit) return kLimit;
  if (v < -kLimit) return -kLimit;
  return v;
}

// The drawing and the read-out do nothing outside 24..96 slots a day, so no table is ever indexed
// past its 96 cells.
bool DrawableMode(int slotsPerDay) {
  return slotsPerDay >= 24 && slotsPerDay <= 96;
}

}  // namespace

TColor StripBarColor(double price, int rajaH, int rajaM, int rajaL) {
  if (price > kDarkRedAbove) return kDarkRed;
  if (price > rajaH) return clRed;
  if (price > rajaM) return kOrange;
  if (price > rajaL) return kYellowGreen;
  return clLime;
}

void ChooseFont(Canvas& canvas, double dimension, double limit, double proposed) {
  int height = dimension > limit ? -12 : -static_cast<int>(RoundHalfAway(proposed));
  if (std::abs(height) < 6) height = -6;
  canvas.SetFontHeight(height);
  canvas.SetFontName(std::abs(height) >= 8 ? "Arial" : "Small Fonts");
}

int TOrvantiDisplay::SlotsPerHour() const {
  return Input.SlotsPerDay / 24;
}

bool TOrvantiDisplay::QuarterHourMode() const {
  return Input.SlotsPerDay > 24;
}

void TOrvantiDisplay::DrawCornerDot(Canvas& canvas, TColor colour, int chartHeight) {
  canvas.SetPenColor(colour);
  canvas.SetBrushColor(colour);
  canvas.Ellipse(0, chartHeight - ChartBottomMargin / 2, ChartLeftMargin / 2, chartHeight);
}

// ---- Bar strip ----

void TOrvantiDisplay::PaintBoxPalkitPaint(Canvas& canvas) {
  if (Input.PriceModel == nullptr || !DrawableMode(Input.SlotsPerDay)) return;
  if (Input.PriceModel->Paivays.empty()) {
    // No bars of a model that had prices stay in sight (after a switch of mode, say).
    canvas.SetPenColor(clWhite);
    canvas.SetBrushColor(clWhite);
    canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
    return;
  }
  DrawBarStrip(canvas);
}

double TOrvantiDisplay::RowPrice(int i) const {
  // A row without a price (past the end of tomorrow, tomorrow not yet known, a gap) shows as a bar
  // of no length.
  return RowHasPrice(i) ? Input.PriceModel->PriceFromToday(RowSlotFromToday(i)) : 0;
}

bool TOrvantiDisplay::RowHasPrice(int i) const {
  if (Input.PriceModel == nullptr || !DrawableMode(Input.SlotsPerDay)) return false;
  return Input.PriceModel->HasPriceFromToday(RowSlotFromToday(i));
}

long long TOrvantiDisplay::RowSlotFromToday(int i) const {
  return static_cast<long long>(QuarterHourMode() ? Input.CurrentQuarter : Input.CurrentHour) + i;
}

bool TOrvantiDisplay::RowStartsHour(int i) const {
  if (!QuarterHourMode()) return false;
  return (Input.CurrentQuarter + i) % 4 == 0;
}

int TOrvantiDisplay::StripHeight() const {
  if (Input.PriceModel == nullptr || !DrawableMode(Input.SlotsPerDay) || Input.PriceModel->Paivays.empty())
    return -1;
  return (Input.Vaakapalkkeja > 0 ? Input.Vaakapalkkeja : 0) * kStripRowPixels;
}

void TOrvantiDisplay::DrawBarStrip(Canvas& canvas) {
  if (Input.PriceModel == nullptr || !DrawableMode(Input.SlotsPerDay)) return;
  int bars = Input.Vaakapalkkeja > 0 ? Input.Vaakapalkkeja : 0;
  stripHeight_ = bars * kStripRowPixels;
  stripWidth_ = canvas.Width();
  const int w = stripWidth_;
  const int h = stripHeight_;

  ChooseFont(canvas, w, 1, w * 1.2 / 20);
  canvas.SetPenColor(clWhite);
  canvas.SetBrushColor(clWhite);
  canvas.Rectangle(0, 0, w, h);

  const int rows = SlotsPerHour() * bars;
  for (int i = 0; i < rows; ++i) {
    if (QuarterHourMode() && RowStartsHour(i)) {
      // Starts from 0, so an hour of negative prices shows 0.0; the quarters below the last row
      // shown count too. An hour without any price shows a dash, not a number.
      HourMax = 0;
      HourHasPrice = false;
      for (int j = 0; j < 4; ++j) {
        if (!RowHasPrice(i + j)) continue;
        HourHasPrice = true;
        double v = RowPrice(i + j);
        if (!(HourMax >= v)) HourMax = v;
      }
    }
    DrawBarRow(canvas, i);
  }

  canvas.SetPenColor(clBlack);
  canvas.SetBrushColor(clBlack);
  canvas.Rectangle(0, 0, TruncPixel(w * (Input.CurrentMinute / 60.0)), 2);
}

void TOrvantiDisplay::DrawBarRow(Canvas& canvas, int i) {
  if (Input.Vaakapalkkeja <= 0 || !DrawableMode(Input.SlotsPerDay)) return;
  const int w = stripWidth_;
  const int sph = SlotsPerHour();
  const bool quarters = QuarterHourMode();
  const double p = RowPrice(i);

  canvas.SetPenColor(clBlack);
  canvas.SetBrushColor(StripBarColor(p, Input.RajaH, Input.RajaM, Input.RajaL));

  const int r = ((stripHeight_ - 2) / Input.Vaakapalkkeja) / sph;
  const int len = TruncPixel(p / (1.5 * Input.RajaH) * w);
  canvas.Rectangle(kStripBarLeft, i * r + 1, kStripBarLeft + len, (i + 1) * r + 2);

  if (quarters && RowStartsHour(i + 1)) {
    // The boundary between two hours; the next bar's top outline covers it where that bar is.
    canvas.SetBrushColor(clWhite);
    canvas.SetPenStyle(TPenStyle::Dot);
    const int y = (i + 1) * r + 1;
    canvas.MoveTo(0, y);
    canvas.LineTo(w, y);
    canvas.SetPenStyle(TPenStyle::Solid);
  }

  canvas.SetFontColor(clBlack);
  canvas.SetFontHeight(canvas.FontHeight() + 2);

  canvas.SetBrushColor(clWhite);
  if (!quarters) {
    // A short bar has its hour just right of the bar's end, a long one in the left margin.
    int x0 = 0;
    if (2 * len < 3 * r) x0 = IntMax(0, len) + 22;
    canvas.TextOut(x0 + 2, i * r + 1,
                   TPorssihinnat::HourText(Input.PriceModel->SlotTimeFromToday(RowSlotFromToday(i))));
  } else if (RowStartsHour(i)) {
    canvas.TextOut(0, i * r + 2,
                   TPorssihinnat::HourText(Input.PriceModel->SlotTimeFromToday(RowSlotFromToday(i))));
  }

  canvas.SetBrushColor(clWhite);
  const int priceX = w - std::abs(2 * canvas.FontHeight());
  const bool hasPrice = quarters ? HourHasPrice : RowHasPrice(i);
  if (!quarters || RowStartsHour(i)) {
    if (hasPrice) {
      canvas.TextOut(priceX, i * r, FloatToTextFixed(2, 1, quarters ? HourMax : p));
    } else {
      // No price is no number: a dash where the number would end.
      const std::string number = FloatToTextFixed(2, 1, 0.0);
      canvas.TextOut(priceX + canvas.TextWidth(number) - canvas.TextWidth(kNoPriceText), i * r, kNoPriceText);
    }
  }

  canvas.SetFontHeight(canvas.FontHeight() - 2);
}

// ---- Day chart ----

void TOrvantiDisplay::PaintBoxKayratPaint(Canvas& canvas) {
  if (Input.PriceModel == nullptr || !DrawableMode(Input.SlotsPerDay)) return;
  if (Input.PriceModel->Paivays.empty()) {
    // Painting the whole area also wipes the busy dot of a fetch that brought nothing.
    DrawNoPrices(canvas);
    return;
  }
  DrawChart(canvas);
  if (!Input.PriceModel->HasPrices()) {
    WriteNoPricesText(canvas, ChartLeftMargin + kNoPricesInset, kChartTopMargin);
  } else if (!Input.FetchTrouble.empty()) {
    // Where the busy dot sits, outside the plot: the prices are still shown, but the last fetch
    // did not bring them.
    DrawCornerDot(canvas, clRed, chartHeight_);
  }
  DrawCheapestOverlay(canvas);
}

void TOrvantiDisplay::DrawBusyDot(Canvas& canvas, int chartHeight) {
  DrawCornerDot(canvas, clBlack, chartHeight);
}

void TOrvantiDisplay::DrawNoPrices(Canvas& canvas) {
  canvas.SetPenColor(clWhite);
  canvas.SetBrushColor(clWhite);
  canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
  WriteNoPricesText(canvas, kNoPricesInset, kNoPricesInset);
}

void TOrvantiDisplay::WriteNoPricesText(Canvas& canvas, int x, int y) {
  canvas.SetFontName("Arial");
  canvas.SetFontHeight(kNoPricesFontHeight);
  canvas.SetFontColor(clBlack);
  canvas.SetBrushColor(clWhite);
  // Each line broken to the chart's width, keeping the inset on the right too; what does not fit
  // below is left out (the chart's tooltip has the whole text).
  const int width = canvas.Width() - x - kNoPricesInset;
  const TTextMeasure measure = [&canvas](const std::string& text) { return canvas.TextWidth(text); };
  int top = y;
  for (const std::string& text : Input.NoPricesText) {
    for (const std::string& line : WrapText(text, width, measure)) {
      if (top + canvas.TextHeight() > canvas.Height()) return;
      canvas.TextOut(x, top, line);
      top += kNoPricesLineStep;
    }
  }
}

bool TOrvantiDisplay::ShowsNoPricesText() const {
  // As PaintBoxKayratPaint decides.
  return Input.PriceModel != nullptr && DrawableMode(Input.SlotsPerDay) &&
         (Input.PriceModel->Paivays.empty() || !Input.PriceModel->HasPrices());
}

TChartMapping TOrvantiDisplay::Mapping() const {
  TChartMapping mapping;
  mapping.Left = ChartLeftMargin;
  mapping.Top = kChartTopMargin;
  mapping.Width = chartWidth_;
  mapping.Height = chartHeight_;
  mapping.BottomMargin = ChartBottomMargin;
  mapping.ScaleStart = ScaleStart;
  mapping.ScaleEnd = ScaleEnd;
  mapping.ScaleBottom = ScaleBottom;
  mapping.ScaleTop = ScaleTop;
  return mapping;
}

int TOrvantiDisplay::PriceToY(double price) const {
  return Mapping().PriceToY(price);
}

int TOrvantiDisplay::SlotToX(double position) const {
  return Mapping().SlotToX(position);
}

void TOrvantiDisplay::BarColumns(int s, int& x, int& half) const {
  x = SlotToX(s);
  half = (SlotToX(s + 1) - x) / 2;
}

void TOrvantiDisplay::DrawChart(Canvas& canvas) {
  if (Input.PriceModel == nullptr || !DrawableMode(Input.SlotsPerDay)) return;
  chartWidth_ = canvas.Width();
  chartHeight_ = canvas.Height();

  canvas.SetPenColor(clWhite);
  canvas.SetBrushColor(clWhite);
  canvas.Rectangle(0, 0, chartWidth_, chartHeight_);

  ChartMax = Input.PriceModel->Maksimi;
  ChartMin = Input.PriceModel->Minimi;
  if (ChartMax == EiHintaa) ChartMax = 0;
  if (ChartMin == EiHintaa) ChartMin = 0;
  // The bottom is never above 0; the top is not raised to 0 when every price is negative.
  if (ChartMin > 0) ChartMin = 0;
  // The day's real slots: 23 or 25 hours of bars on the days the clocks change.
  ChartEnd = Input.PriceModel->SlotsOfDay(0);
  ChartStart = 0;

  DrawScale(canvas, true);
  DrawDayBars(canvas);
  // The axes once more, on top of the bars and curves.
  DrawScale(canvas, false);
}

void TOrvantiDisplay::DrawScale(Canvas& canvas, bool withGrid) {
  ScaleTop = CeilAwayFromZero(ScaleLimit(ChartMax));
  ScaleBottom = CeilAwayFromZero(ScaleLimit(ChartMin));
  ScaleEnd = static_cast<int>(std::trunc(ScaleLimit(ChartEnd)));
  ScaleStart = static_cast<int>(std::trunc(ScaleLimit(ChartStart)));
  if (withGrid) DrawPriceGrid(canvas);
  DrawAxes(canvas);
}

void TOrvantiDisplay::DrawPriceGrid(Canvas& canvas) {
  canvas.SetPenColor(clBlack);
  canvas.SetBrushColor(clWhite);
  canvas.SetFontColor(clBlack);
  ChooseFont(canvas, chartHeight_, 80, chartHeight_ / 7.0);

  // The range is taken in reals: the difference of two 32-bit bounds may not fit one. A top below
  // the bottom (inconsistent extremes) gets the step of its size and then draws no gridline.
  // Prices near the ends of the int range with a small range between them would give step counts
  // beyond it; they are held at the edge, which only thins out such a nonsensical grid.
  const double step = AxisStep(std::fabs(static_cast<double>(ScaleTop) - ScaleBottom));
  const int kLow = CeilAwayFromZero(ScaleLimit(ScaleBottom / step));
  const int kHigh = CeilAwayFromZero(ScaleLimit(ScaleTop / step));
  const int xStart = SlotToX(ChartStart);
  const int xEnd = SlotToX(ChartEnd);
  for (int k = kLow; k <= kHigh; ++k) {
    canvas.SetPenStyle(TPenStyle::Dot);
    const double v = k * step;
    const int y = PriceToY(v);
    canvas.MoveTo(xStart, y);
    canvas.LineTo(xEnd, y);
    canvas.TextOut(1, y - std::abs(canvas.FontHeight()) / 2, FloatToTextFixed(1, -1, v));
    if (k == kHigh) break;  // k + 1 would overflow at the top of the int range
  }
}

void TOrvantiDisplay::DrawAxes(Canvas& canvas) {
  canvas.SetPenColor(clBlack);
  canvas.SetPenStyle(TPenStyle::Solid);
  const int yZero = PriceToY(0);
  canvas.MoveTo(SlotToX(ChartStart), yZero);
  canvas.LineTo(SlotToX(ChartEnd), yZero);
  const int x0 = SlotToX(0);
  canvas.MoveTo(x0, PriceToY(ScaleBottom));
  canvas.LineTo(x0, PriceToY(ScaleTop));
}

void TOrvantiDisplay::DrawDayBars(Canvas& canvas) {
  if (Input.PriceModel == nullptr || !DrawableMode(Input.SlotsPerDay)) return;
  const int sph = SlotsPerHour();
  const bool quarters = QuarterHourMode();
  const int currentSlot = quarters ? Input.CurrentQuarter : Input.CurrentHour;
  const TPorssihinnat& model = *Input.PriceModel;
  const auto& hinta = model.Hinta;
  const int yBottom = PriceToY(ScaleBottom);
  const int yTop = PriceToY(ScaleTop);
  const int yZero = PriceToY(0);

  // From the last slot down, so that where hour labels overlap the lower hour's lies on top.
  const int slots = model.SlotsOfDay(0);
  for (int s = slots - 1; s >= 0; --s) {
    if (s % sph == 0) {
      canvas.SetPenStyle(TPenStyle::Dot);
      canvas.SetPenColor(clGray);
      canvas.SetBrushColor(clWhite);
      canvas.MoveTo(SlotToX(s), yBottom);
      canvas.LineTo(SlotToX(s), yTop);

      canvas.SetBrushColor(clWhite);
      const bool current = quarters ? Input.CurrentQuarter / 4 == s / 4 : Input.CurrentHour == s;
      canvas.SetFontColor(current ? clRed : clBlack);
      ChooseFont(canvas, chartWidth_, 300, chartWidth_ * 1.05 / 30);
      canvas.TextOut(SlotToX(s) - 1, yBottom + 3, TPorssihinnat::HourText(model.SlotTime(0, s)));
    }
    canvas.SetPenStyle(TPenStyle::Solid);

    // Each day's bar stands on its own: a slot without today's price still shows tomorrow's.
    int x = 0;
    int half = 0;
    BarColumns(s, x, half);
    if (model.HasPrice(0, s)) {
      const int y = PriceToY(hinta[0][s]);
      const TColor todayColor = s == currentSlot ? clRed : clBlue;

      // A lone price between two missing ones has no curve segment; the short mark keeps it visible.
      if (s > 0 && s < slots - 1 && !model.HasPrice(0, s - 1) && !model.HasPrice(0, s + 1)) {
        canvas.SetPenColor(todayColor);
        canvas.MoveTo(x - 2, y);
        canvas.LineTo(x + 2, y);
      }

      canvas.SetPenColor(todayColor);
      canvas.SetBrushColor(todayColor);
      canvas.Rectangle(x, yZero, x + half, y);
    }

    // Tomorrow's bar has no height where tomorrow has no price (not published, a gap).
    const int t = model.TomorrowBeside(s);
    if (!model.HasPrice(0, s) && !model.HasPrice(1, t)) continue;
    canvas.SetPenColor(clAqua);
    canvas.SetBrushColor(clAqua);
    canvas.Rectangle(x + half, yZero, x + 2 * half, PriceToY(model.HasPrice(1, t) ? hinta[1][t] : 0.0));
  }

  canvas.SetPenStyle(TPenStyle::Solid);
  canvas.SetPenColor(kLightBlue);
  // A day without prices has no average (EiHintaa): the line then lies on the zero line.
  const int ya = PriceToY(model.PaivanKeskiarvo[0]);
  canvas.MoveTo(SlotToX(0), ya);
  canvas.LineTo(SlotToX(slots), ya);

  canvas.SetPenColor(kCurveGreen);
  DrawCurve(canvas, Input.PriceModel->KeskiarvoKayra);
  canvas.SetPenColor(kLightRed);
  DrawCurve(canvas, Input.PriceModel->MaksimiKayra);
}

void TOrvantiDisplay::DrawCurve(Canvas& canvas, const double (&table)[2][kSlotCells]) {
  if (Input.PriceModel == nullptr || !DrawableMode(Input.SlotsPerDay)) return;
  const TPorssihinnat& model = *Input.PriceModel;
  const int slots = model.SlotsOfDay(0);
  // The gaps are those of today's prices, whatever the table holds there.
  for (int i = 0; i < slots; ++i) {
    if (!model.HasPrice(0, i)) continue;
    const int x = SlotToX(i);
    const int y = PriceToY(table[0][i]);
    if (i == 0 || !model.HasPrice(0, i - 1))
      canvas.MoveTo(x, y);
    else
      canvas.LineTo(x, y);
    // The last point runs on level to the right edge.
    if (i == slots - 1) canvas.LineTo(SlotToX(slots), y);
  }
}

// ---- Read-out ----

int TOrvantiDisplay::SlotAt(int x, int chartWidth) const {
  if (Input.PriceModel == nullptr || !DrawableMode(Input.SlotsPerDay) || x < ChartLeftMargin ||
      chartWidth <= ChartLeftMargin)
    return -1;
  const int slots = Input.PriceModel->SlotsOfDay(0);
  // The product in whole numbers, the division in reals, truncated toward zero.
  const int64_t product = static_cast<int64_t>(x - ChartLeftMargin) * slots;
  const double position = static_cast<double>(product) / (chartWidth - ChartLeftMargin);
  // Only a press beyond the right edge (a captured mouse) lands past the last slot.
  return position >= slots ? -1 : static_cast<int>(position);
}

// ---- Cheapest window ----

void TOrvantiDisplay::DrawCheapestOverlay(Canvas& canvas) {
  if (Input.PriceModel == nullptr || Input.Cheapest.Status == TCheapestStatus::Off ||
      !DrawableMode(Input.SlotsPerDay) || !Input.PriceModel->HasPrices())
    return;
  DrawCheapestChart(canvas, CheapestChartOf(Input.Cheapest, Input.CheapestLine, *Input.PriceModel,
                                            Input.SlotsPerDay, Mapping()));
}
