// The hourly means of quarter prices: what a household billed by the hour pays for each quarter of
// that hour. A clock hour is the four quarters 4h..4h+3 of a day's row (the one slot h of the hourly
// model).
#pragma once

class TPorssihinnat;

// The mean of the prices (HasPrice) of the clock hour that holds slot s of day d, a quarter without
// a price left out; EiHintaa when none of them has one, or for a slot outside the model.
double HourlyMean(const TPorssihinnat& model, int d, int s);

// The model the window shows while the hourly means are on: shown becomes a copy of model in which
// every slot of an hour with a price holds that hour's HourlyMean (also a quarter that had no price
// of its own), and its statistics are run again (Laske). The slots of an hour without any price are
// copied as they are. An hourly model comes out with the prices it went in with.
void MakeHourlyMeanModel(const TPorssihinnat& model, TPorssihinnat& shown);
