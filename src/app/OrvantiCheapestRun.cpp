#include "OrvantiCheapestRun.h"

#include <cmath>
#include <string>

#include "KvStrNum.h"
#include "OrvantiBatch.h"
#include "OrvantiCheapest.h"
#include "OrvantiHourlyMean.h"
#include "OrvantiPageDay.h"
#include "OrvantiTextQ.h"
#include "OrvantiTotalPrice.h"

namespace {

constexpr int kQuartersPerDay = 96;

// Quarter index of the two days from today's midnight (today 0..95, tomorrow 96..191, 192 the end
// of tomorrow) as local "YYYY-MM-DD HH:MM".
std::string QuarterText(TDateTime today, int quarter) {
  int year = 0, month = 0, day = 0;
  DecodeDate(today + quarter / kQuartersPerDay, year, month, day);
  const int minutes = (quarter % kQuartersPerDay) * 15;
  return IntToTextPadded(year, 4) + "-" + IntToTextPadded(month, 2) + "-" + IntToTextPadded(day, 2) + " " +
         IntToTextPadded(minutes / 60, 2) + ":" + IntToTextPadded(minutes % 60, 2);
}

int Fail(std::ostream& err, const std::string& message) {
  err << "orvanti: " << message << "\n";
  return 1;
}

}  // namespace

int RunCheapest(TProcessRunner& runner, const TCheapestRequest& request, TDateTime now, std::ostream& out,
                std::ostream& err) {
  // As the batch run: the built-in fetch command and the statistics' shift of the settings.
  TOrvantiSettings settings;
  settings.JuoksevaPoikkeama = ReadJuoksevaPoikkeama();
  TPorssihinnatQ model(settings);
  const std::string failure = LoadBatchPages(model, runner, request.BaseName, request.Mode);
  if (!failure.empty()) return Fail(err, failure);

  const std::string today = DateText(now);
  // The window's day check: yesterday's page holds today's prices as its tomorrow's, when it has
  // them. Here the prices are today's only while today has any.
  const TDayCheck check = CheckPageDay(model, now, false);
  const TPageDay day = check.Day;
  const bool pricesToday = check.PricesToday && model.HasPricesToday();

  // The hourly means when asked for, and the price paid when asked for or shown in the window: the
  // prices the search runs on, made in the window's order.
  TPorssihinnat meanModel;
  if (request.HourlyMeans) MakeHourlyMeanModel(model, meanModel);
  const TPorssihinnat& spot = request.HourlyMeans ? meanModel : model;
  const TTotalPriceSettings totals = ReadTotalPriceSettings(std::string(), err);
  const bool onTotals = request.Prices == TCheapestRequest::TPrices::Total ||
                        (request.Prices == TCheapestRequest::TPrices::AsShown && totals.Naytetaan);
  TPorssihinnat totalModel;
  if (onTotals) MakeTotalPriceModel(spot, totals, std::floor(now), totalModel);

  int hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeTime(now, hour, minute, second, millisecond);
  const TCheapestWindow window = FindCheapestWindow(onTotals ? totalModel : spot, hour * 4 + minute / 15,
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

  const TDateTime midnight = std::floor(now);
  const int start = window.StartDay * kQuartersPerDay + window.StartSlot;
  out << QuarterText(midnight, start) << "\t" << QuarterText(midnight, start + window.Slots) << "\t"
      << FloatToTextFixed(1, 2, window.Mean) << "\n";
  return 0;
}
