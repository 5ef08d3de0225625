#include "OrvantiDisplay.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "KvNumber.h"
#include "KvStrNum.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiText.h"

int SlotsPerDay = 0;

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

// Pixel coordinates stay far inside the int range, so a wild price (a page may print anything)
// can neither overflow the conversion nor the sums made from it; no screen is this large.
constexpr double kPixelLimit = 1 << 20;

// Real to whole pixels by truncation toward zero, clamped to +-kPixelLimit (NaN gives 0).
int TruncPixel(double v) {
  if (std::isnan(v)) return 0;
  if (v > kPixelLimit) v = kPixelLimit;
  if (v < -kPixelLimit) v = -kPixelLimit;
  return static_cast<int>(std::trunc(v));
}

// The scale bounds are 32-bit integers rounded outward from the extremes; an extreme beyond that
// range is held at its edge so the rounding cannot fail.
double ScaleLimit(double v) {
  constexpr double kLimit = 2147483647.0;
  if (std::isnan(v)) return 0;
  if (v > kLimit) return kLimit;
  if (v < -kLimit) return -kLimit;
  return v;
}

bool DrawableMode() {
  return SlotsPerDay >= 24 && SlotsPerDay <= 96;
}

int SlotsPerHour() {
  return SlotsPerDay / 24;
}

bool QuarterHourMode() {
  return SlotsPerDay > 24;
}

// The read-out's price: one decimal, or "-" for a slot without a price.
std::string ReadoutPrice(double v) {
  return v == EiHintaa ? std::string("-") : FloatToTextFixed(1, 1, v);
}

}  // namespace

void ChooseFont(Canvas& canvas, double dimension, double limit, double proposed) {
  int height = dimension > limit ? -12 : -static_cast<int>(RoundHalfAway(proposed));
  if (std::abs(height) < 6) height = -6;
  canvas.SetFontHeight(height);
  canvas.SetFontName(std::abs(height) >= 8 ? "Arial" : "Small Fonts");
}

// ---- Bar strip ----

void TOrvantiDisplay::PaintBoxPalkitPaint(Canvas& canvas) {
  if (PriceModel == nullptr || PriceModel->Paivays.empty() || !DrawableMode()) return;
  DrawBarStrip(canvas);
}

double TOrvantiDisplay::RowPrice(int i) const {
  if (PriceModel == nullptr || !DrawableMode()) return 0;
  int s = (QuarterHourMode() ? CurrentQuarter : CurrentHour) + i;
  int day = 0;
  if (s >= SlotsPerDay) {
    day = 1;
    s -= SlotsPerDay;
  }
  // A row past the end of tomorrow (a bar count above 24) has no cell: it shows as missing.
  if (s < 0 || s >= SlotsPerDay) return 0;
  double v = PriceModel->Hinta[day][s];
  return v == EiHintaa ? 0 : v;
}

bool TOrvantiDisplay::RowStartsHour(int i) const {
  if (!QuarterHourMode()) return false;
  return (CurrentQuarter + i) % 4 == 0;
}

int TOrvantiDisplay::RowSlot(int i) const {
  if (!DrawableMode()) return 0;
  int s = (CurrentQuarter + i) % SlotsPerDay;
  return s < 0 ? s + SlotsPerDay : s;
}

void TOrvantiDisplay::DrawBarStrip(Canvas& canvas) {
  if (PriceModel == nullptr || !DrawableMode()) return;
  int bars = Vaakapalkkeja > 0 ? Vaakapalkkeja : 0;
  stripHeight_ = bars * kStripRowPixels;
  SetStripHeight(stripHeight_);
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
      // Starts from 0, so an hour of negative or missing prices shows 0.0; the quarters below the
      // last row shown count too.
      HourMax = 0;
      for (int j = 0; j < 4; ++j) {
        double v = RowPrice(i + j);
        if (!(HourMax >= v)) HourMax = v;
      }
    }
    DrawBarRow(canvas, i);
  }

  canvas.SetPenColor(clBlack);
  canvas.SetBrushColor(clBlack);
  canvas.Rectangle(0, 0, TruncPixel(w * (CurrentMinute / 60.0)), 2);
}

void TOrvantiDisplay::DrawBarRow(Canvas& canvas, int i) {
  if (Vaakapalkkeja <= 0 || !DrawableMode()) return;
  const int w = stripWidth_;
  const int sph = SlotsPerHour();
  const bool quarters = QuarterHourMode();
  const double p = RowPrice(i);

  canvas.SetPenColor(clBlack);
  TColor brush = clLime;
  if (p > kDarkRedAbove)
    brush = kDarkRed;
  else if (p > RajaH)
    brush = clRed;
  else if (p > RajaM)
    brush = kOrange;
  else if (p > RajaL)
    brush = kYellowGreen;
  canvas.SetBrushColor(brush);

  const int r = ((stripHeight_ - 2) / Vaakapalkkeja) / sph;
  const int len = TruncPixel(p / (1.5 * RajaH) * w);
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
    canvas.TextOut(x0 + 2, i * r + 1, IntToText((CurrentHour + i) % 24));
  } else if (RowStartsHour(i)) {
    canvas.TextOut(0, i * r + 2, IntToText(RowSlot(i) / sph));
  }

  canvas.SetBrushColor(clWhite);
  const int priceX = w - std::abs(2 * canvas.FontHeight());
  if (!quarters)
    canvas.TextOut(priceX, i * r, FloatToTextFixed(2, 1, p));
  else if (RowStartsHour(i))
    canvas.TextOut(priceX, i * r, FloatToTextFixed(2, 1, HourMax));

  canvas.SetFontHeight(canvas.FontHeight() - 2);
}

// ---- Day chart ----

void TOrvantiDisplay::PaintBoxKayratPaint(Canvas& canvas) {
  if (PriceModel == nullptr || !DrawableMode()) return;
  if (PriceModel->Paivays.empty()) {
    // Painting the whole area also wipes the busy dot of a fetch that brought nothing.
    DrawNoPrices(canvas);
    return;
  }
  DrawChart(canvas);
  if (!PriceModel->HasPrices()) {
    WriteNoPricesText(canvas, ChartLeftMargin + kNoPricesInset, kChartTopMargin);
  } else if (!FetchTrouble.empty()) {
    // Where the busy dot sits, outside the plot: the prices are still shown, but the last fetch
    // did not bring them.
    canvas.SetPenColor(clRed);
    canvas.SetBrushColor(clRed);
    canvas.Ellipse(0, chartHeight_ - ChartBottomMargin / 2, ChartLeftMargin / 2, chartHeight_);
  }
  DrawCheapestOverlay(canvas);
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
  for (std::size_t i = 0; i < NoPricesText.size(); ++i) {
    canvas.TextOut(x, y + static_cast<int>(i) * kNoPricesLineStep, NoPricesText[i]);
  }
}

int TOrvantiDisplay::PriceToY(double price) const {
  if (price == EiHintaa) price = 0;
  const double f = FractionBetween(price, ScaleTop, ScaleBottom);
  // Truncated before the top margin is added (the x mapping truncates after).
  return kChartTopMargin + TruncPixel(f * (chartHeight_ - ChartBottomMargin - kChartTopMargin));
}

int TOrvantiDisplay::SlotToX(double position) const {
  if (position == EiHintaa) position = 0;
  const double f = FractionBetween(position, ScaleStart, ScaleEnd);
  return TruncPixel(f * (chartWidth_ - ChartLeftMargin) + ChartLeftMargin);
}

void TOrvantiDisplay::BarColumns(int s, int& x, int& half) const {
  x = SlotToX(s);
  half = (SlotToX(s + 1) - x) / 2;
}

void TOrvantiDisplay::DrawChart(Canvas& canvas) {
  if (PriceModel == nullptr || !DrawableMode()) return;
  chartWidth_ = canvas.Width();
  chartHeight_ = canvas.Height();

  canvas.SetPenColor(clWhite);
  canvas.SetBrushColor(clWhite);
  canvas.Rectangle(0, 0, chartWidth_, chartHeight_);

  ChartMax = PriceModel->Maksimi;
  ChartMin = PriceModel->Minimi;
  if (ChartMax == EiHintaa) ChartMax = 0;
  if (ChartMin == EiHintaa) ChartMin = 0;
  // The bottom is never above 0; the top is not raised to 0 when every price is negative.
  if (ChartMin > 0) ChartMin = 0;
  ChartEnd = SlotsPerDay;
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
  if (PriceModel == nullptr || !DrawableMode()) return;
  const int sph = SlotsPerHour();
  const bool quarters = QuarterHourMode();
  const int currentSlot = quarters ? CurrentQuarter : CurrentHour;
  const auto& hinta = PriceModel->Hinta;
  const int yBottom = PriceToY(ScaleBottom);
  const int yTop = PriceToY(ScaleTop);
  const int yZero = PriceToY(0);

  // From the last slot down, so that where hour labels overlap the lower hour's lies on top.
  for (int s = SlotsPerDay - 1; s >= 0; --s) {
    if (s % sph == 0) {
      canvas.SetPenStyle(TPenStyle::Dot);
      canvas.SetPenColor(clGray);
      canvas.SetBrushColor(clWhite);
      canvas.MoveTo(SlotToX(s), yBottom);
      canvas.LineTo(SlotToX(s), yTop);

      canvas.SetBrushColor(clWhite);
      const bool current = quarters ? CurrentQuarter / 4 == s / 4 : CurrentHour == s;
      canvas.SetFontColor(current ? clRed : clBlack);
      ChooseFont(canvas, chartWidth_, 300, chartWidth_ * 1.05 / 30);
      canvas.TextOut(SlotToX(s) - 1, yBottom + 3, IntToText(s / sph));
    }
    canvas.SetPenStyle(TPenStyle::Solid);

    if (hinta[0][s] == EiHintaa) continue;
    int x = 0;
    int half = 0;
    BarColumns(s, x, half);
    const int y = PriceToY(hinta[0][s]);
    const TColor todayColor = s == currentSlot ? clRed : clBlue;

    // A lone price between two missing ones has no curve segment; the short mark keeps it visible.
    if (s > 0 && s < SlotsPerDay - 1 && hinta[0][s - 1] == EiHintaa && hinta[0][s + 1] == EiHintaa) {
      canvas.SetPenColor(todayColor);
      canvas.MoveTo(x - 2, y);
      canvas.LineTo(x + 2, y);
    }

    canvas.SetPenColor(todayColor);
    canvas.SetBrushColor(todayColor);
    canvas.Rectangle(x, yZero, x + half, y);

    canvas.SetPenColor(clAqua);
    canvas.SetBrushColor(clAqua);
    canvas.Rectangle(x + half, yZero, x + 2 * half, PriceToY(hinta[1][s]));
  }

  canvas.SetPenStyle(TPenStyle::Solid);
  canvas.SetPenColor(kLightBlue);
  const int ya = PriceToY(PriceModel->PaivanKeskiarvo[0]);
  canvas.MoveTo(SlotToX(0), ya);
  canvas.LineTo(SlotToX(SlotsPerDay), ya);

  canvas.SetPenColor(kCurveGreen);
  DrawCurve(canvas, PriceModel->KeskiarvoKayra);
  canvas.SetPenColor(kLightRed);
  DrawCurve(canvas, PriceModel->MaksimiKayra);
}

void TOrvantiDisplay::DrawCurve(Canvas& canvas, const double (&table)[2][96]) {
  if (PriceModel == nullptr || !DrawableMode()) return;
  const auto& hinta = PriceModel->Hinta;
  // The gaps are those of today's prices, whatever the table holds there.
  for (int i = 0; i < SlotsPerDay; ++i) {
    if (hinta[0][i] == EiHintaa) continue;
    const int x = SlotToX(i);
    const int y = PriceToY(table[0][i]);
    if (i == 0 || hinta[0][i - 1] == EiHintaa)
      canvas.MoveTo(x, y);
    else
      canvas.LineTo(x, y);
    // The last point runs on level to the right edge.
    if (i == SlotsPerDay - 1) canvas.LineTo(SlotToX(SlotsPerDay), y);
  }
}

// ---- Read-out ----

void TOrvantiDisplay::PaintBoxKayratMouseDown(int x, int /*y*/, int chartWidth) {
  if (PriceModel == nullptr || !DrawableMode() || x < ChartLeftMargin || chartWidth <= ChartLeftMargin) {
    SetChartHint(WithCheapestLine("", Cheapest, SlotsPerDay));
    return;
  }
  // The product in whole numbers, the division in reals, truncated toward zero.
  const int64_t product = static_cast<int64_t>(x - ChartLeftMargin) * SlotsPerDay;
  const double position = static_cast<double>(product) / (chartWidth - ChartLeftMargin);
  if (position >= SlotsPerDay) {
    // Only a press beyond the right edge (a captured mouse) lands here.
    SetChartHint(WithCheapestLine("", Cheapest, SlotsPerDay));
    return;
  }
  const int slot = static_cast<int>(position);
  const double sph = SlotsPerHour();

  std::string hint = FloatToTextWidth(4, slot / sph) + "-" + FloatToTextWidth(4, (slot + 1) / sph) + "\n" +
                     ReadoutPrice(PriceModel->Hinta[0][slot]) + " c/kWh\n";
  if (PriceModel->HuomennaTiedossa) hint += ReadoutPrice(PriceModel->Hinta[1][slot]) + " c/kWh";
  SetChartHint(WithCheapestLine(hint, Cheapest, SlotsPerDay));
}
