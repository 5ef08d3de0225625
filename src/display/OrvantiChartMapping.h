// The day chart's mapping of slot positions to columns and prices to rows, as the chart's last
// paint laid it out: a value that the chart and what is drawn over it (the cheapest window) both
// read, so that neither asks the other.
#pragma once

// Real to whole pixels by truncation toward zero, clamped to +-2^20 so that a wild price (a page
// may print anything) can neither overflow the conversion nor the sums made from it; NaN gives 0.
int TruncPixel(double v);

struct TChartMapping {
  // The plot's left edge (the vertical axis) and top edge, the chart's width and height, and the
  // room under the plot.
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int BottomMargin = 0;
  // The scale: slot positions ScaleStart..ScaleEnd across the plot, prices ScaleBottom..ScaleTop up
  // it.
  double ScaleStart = 0, ScaleEnd = 1, ScaleBottom = 0, ScaleTop = 1;

  // The column of a slot position (EiHintaa as 0), truncated after the left edge is added.
  int SlotToX(double position) const;
  // The row of a price (EiHintaa as 0), truncated before the top edge is added.
  int PriceToY(double price) const;
  // The row of the plot's bottom: PriceToY(ScaleBottom).
  int Bottom() const { return PriceToY(ScaleBottom); }
};
