// The prices everything shown is of, and the cheapest window is searched on: the exchange prices,
// or their hourly means when they are asked for, and of those the totals the household pays when
// they are asked for. The window and the command line make them here, in this one order.
#pragma once

#include <memory>

#include "Clock.h"
#include "OrvantiText.h"
#include "OrvantiTotalPrice.h"

struct TShownPrices {
  // The hourly means of the exchange prices (MakeHourlyMeanModel) while they are asked for; empty
  // otherwise.
  std::unique_ptr<TPorssihinnat> Means;
  // The totals (MakeTotalPriceModel) of Spot() while they are asked for; empty otherwise.
  std::unique_ptr<TPorssihinnat> Totals;

  // Makes Means and Totals again from the exchange prices of model, or drops those not asked for:
  // the hourly means when hourlyMeans, the totals by the contract *totals (nullptr: none), today
  // being the day whose midnight is today. The totals of the hourly means are the hourly means of
  // the totals: the transfer fee changes only at whole hours, and the other parts never.
  void Make(const TPorssihinnat& model, bool hourlyMeans, const TTotalPriceSettings* totals, TDateTime today);
  // Drops both.
  void Clear();
  // The exchange prices as shown: Means when made, else model (those Make was given).
  const TPorssihinnat& Spot(const TPorssihinnat& model) const;
  // What is shown and searched: Totals when made, else Spot(model).
  const TPorssihinnat& Shown(const TPorssihinnat& model) const;
};
