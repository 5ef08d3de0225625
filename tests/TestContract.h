// The contract of the price paid that the tests work their totals out from by hand: margin 0.5,
// tax 2.8, transfer 3.1 by day and 1.9 by night, so that a total is the exchange price plus 6.4 by
// day and 5.2 by night; with the seasonal tariff 5.0 on winter weekdays 07-22 (8.3 on top).
#pragma once

#include "OrvantiTotalPrice.h"

// The night from hour nightFrom to hour nightTo (-1: no night fee); shown: the window shows the
// totals.
inline TTotalPriceSettings TestContract(int nightFrom = 22, int nightTo = 7, bool seasonal = false,
                                        bool shown = false) {
  TTotalPriceSettings s;
  s.Marginaali = 0.5;
  s.Vero = 2.8;
  s.Siirto = 3.1;
  if (nightFrom >= 0) {
    s.SiirtoYo = 1.9;
    s.YoAlkaa = nightFrom;
    s.YoLoppuu = nightTo;
  }
  if (seasonal) s.SiirtoTalvi = 5.0;
  s.Naytetaan = shown;
  return s;
}
