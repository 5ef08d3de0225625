#include "OrvantiHourlyMean.h"

#include "OrvantiText.h"

double HourlyMean(const TPorssihinnat& model, int d, int s) {
  const int n = model.JaksojaPaivassa;
  // A day's slots stand in the order of time, so an hour is four of them on the days the clocks
  // change too.
  if (n < 24 || s < 0 || s >= model.SlotsOfDay(d)) return EiHintaa;
  const int perHour = n / 24;
  const int first = s / perHour * perHour;
  double sum = 0.0;
  int prices = 0;
  for (int q = first; q < first + perHour; ++q) {
    if (!model.HasPrice(d, q)) continue;
    sum += model.Hinta[d][q];
    ++prices;
  }
  return prices > 0 ? sum / prices : EiHintaa;
}

void MakeHourlyMeanModel(const TPorssihinnat& model, TPorssihinnat& shown) {
  shown = model;
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < model.SlotsOfDay(d); ++s) {
      const double mean = HourlyMean(model, d, s);
      if (mean != EiHintaa) shown.Hinta[d][s] = mean;
    }
  }
  shown.Laske();
}
