/*
 * Derives up to two price models from the caller's one, hourly means and then totals on top, and
 * picks which one is shown.
 */
#include "OrvantiShownPrices.h"

#include "OrvantiHourlyMean.h"

void TShownPrices::Make(const TPorssihinnat& model, bool hourlyMeans, const TTotalPriceSettings* totals,
                        TDateTime today) {
  if (hourlyMeans) {
    if (!Means) Means = std::make_unique<TPorssihinnat>();
    MakeHourlyMeanModel(model, *Means);
  } else {
    Means.reset();
  }
  if (totals != nullptr) {
    if (!Totals) Totals = std::make_unique<TPorssihinnat>();
    // Spot returns the means when they are on, so the block above must run first.
    MakeTotalPriceModel(Spot(model), *totals, today, *Totals);
  } else {
    Totals.reset();
  }
}

void TShownPrices::Clear() {
  Means.reset();
  Totals.reset();
}

const TPorssihinnat& TShownPrices::Spot(const TPorssihinnat& model) const {
  return Means ? *Means : model;
}

const TPorssihinnat& TShownPrices::Shown(const TPorssihinnat& model) const {
  return Totals ? *Totals : Spot(model);
}
