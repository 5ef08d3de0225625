#include "OrvantiCheapestRun.h"

#include <cmath>
#include <string>

#include "KvStrNum.h"
#include "OrvantiBatch.h"
#include "OrvantiCheapest.h"
#include "OrvantiPageDay.h"
#include "OrvantiShownPrices.h"
#include "OrvantiTextQ.h"
#include "OrvantiTotalPrice.h"

namespace {

// A slot's start as "YYYY-MM-DD HH:MM", with the offset after it in the hour that comes twice.
std::string SlotDateTimeText(const TSlotTime& time) {
  int year = 0, month = 0, day = 0;
  DecodeDate(time.Day, year, month, day);
  std::string text = IntToTextPadded(year, 4) + "-" + IntToTextPadded(month, 2) + "-" +
                     IntToTextPadded(day, 2) + " " + IntToTextPadded(time.Hour, 2) + ":" +
                     IntToTextPadded(time.Minute, 2);
  if (time.Repeated) text += time.OffsetMinutes == kFinnishSummerOffsetMinutes ? "+03:00" : "+02:00";
  return text;
}

int Fail(std::ostream& err, const std::string& message) {
  err << "orvanti: " << message << "\n";
  return 1;
}

}  // namespace

int RunCheapest(TProcessRunner& runner, const TCheapestRequest& request, const TFinnishTime& nowFinnish,
                std::ostream& out, std::ostream& err) {
  const TDateTime now = nowFinnish.Local;
  // As the batch run: the built-in fetch command and the statistics' shift of the settings.
  TOrvantiSettings settings;
  settings.JuoksevaPoikkeama = ReadJuoksevaPoikkeama();
  TPorssihinnatQ model(settings);
  const std::string failure = LoadBatchPages(model, runner, request.BaseName, request.Mode, now);
  if (!failure.empty()) return Fail(err, failure);

  const std::string today = DateText(now);
  // The window's day check: yesterday's page holds today's prices as its tomorrow's, when it has
  // them. Here the prices are today's only while today has any.
  const TDayCheck check = CheckPageDay(model, now, false);
  const TPageDay day = check.Day;
  const bool pricesToday = check.PricesToday && model.HasPricesToday();

  // The hourly means when asked for, and the price paid when asked for or shown in the window: the
  // prices the search runs on, made in the window's order.
  const TTotalPriceSettings totals = ReadTotalPriceSettings(std::string(), err);
  const bool onTotals = request.Prices == TCheapestRequest::TPrices::Total ||
                        (request.Prices == TCheapestRequest::TPrices::AsShown && totals.Naytetaan);
  TShownPrices shown;
  shown.Make(model, request.HourlyMeans, onTotals ? &totals : nullptr, std::floor(now));

  // The quarter hour of today counted in real time from its midnight.
  const long long quarter = (UtcOfFinnishTime(nowFinnish) - FinnishDayStartUtc(now)) / (15 * 60);
  const TCheapestWindow window = FindCheapestWindow(shown.Shown(model), static_cast<int>(quarter),
                                                    pricesToday, request.Minutes, request.HourlyMeans);
  if (window.Status == TCheapestStatus::NoTodayPrices) {
    if (day == TPageDay::Today) return Fail(err, "the pages hold no prices of today (" + today + ")");
    if (day == TPageDay::Yesterday)
      return Fail(err, "the pages of yesterday do not hold today's prices (" + today + ")");
    if (model.Paivays == today || model.Paivays == DateText(now - 1.0))
      return Fail(err, "the page files of " + model.Paivays + " were written more than two days ago");
    return Fail(err, "the pages hold the prices of " + model.Paivays + ", not of today (" + today + ")");
  }
  if (window.Status != TCheapestStatus::Found) {
    return Fail(err, "no window of " + IntToText(request.Minutes) + " minutes ahead in the known prices" +
                         (window.TomorrowPending ? " (tomorrow's are not published yet)" : ""));
  }

  out << SlotDateTimeText(window.Start) << "\t" << SlotDateTimeText(window.End) << "\t"
      << FloatToTextFixed(1, 2, window.Mean) << "\n";
  return 0;
}
