/*
 * Turns slot positions and prices into pixels by their fraction of the scale, clamped before the
 * cast to int.
 */
#include "OrvantiChartMapping.h"

#include <cmath>

#include "KvNumber.h"
#include "OrvantiText.h"

namespace {

// No screen is this large.
constexpr double kPixelLimit = 1 << 20;

}  // namespace

int TruncPixel(double v) {
  // NaN would pass both comparisons below, and its cast to int is undefined.
  if (std::isnan(v)) return 0;
  if (v > kPixelLimit) v = kPixelLimit;
  if (v < -kPixelLimit) v = -kPixelLimit;
  return static_cast<int>(std::trunc(v));
}

int TChartMapping::SlotToX(double position) const {
  if (position == EiHintaa) position = 0;
  const double f = FractionBetween(position, ScaleStart, ScaleEnd);
  return TruncPixel(f * (Width - Left) + Left);
}

int TChartMapping::PriceToY(double price) const {
  if (price == EiHintaa) price = 0;
  // Measured from ScaleTop down, since rows grow downwards.
  const double f = FractionBetween(price, ScaleTop, ScaleBottom);
  return Top + TruncPixel(f * (Height - BottomMargin - Top));
}
