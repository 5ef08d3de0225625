#include "OrvantiReadOut.h"

#include "KvStrNum.h"
#include "OrvantiTextFit.h"
#include "OrvantiTotalPrice.h"

namespace {

// The read-out's price: one decimal, or "-" for a slot without a price.
std::string ReadoutPrice(double v) {
  return v == EiHintaa ? std::string("-") : FloatToTextFixed(1, 1, v);
}

// The price line of slot s of day d (s -1: tomorrow has no slot beside today's, so no price):
// with the totals shown, the slot's parts and their sum.
std::string PriceLine(const TDisplayInput& input, int d, int s) {
  const long long fromToday = s < 0 ? -1 : d == 0 ? s : input.PriceModel->SlotsOfDay(0) + s;
  const double spot = input.SpotModel ? input.SpotModel->PriceFromToday(fromToday) : EiHintaa;
  if (input.SpotModel == nullptr || spot == EiHintaa)
    return ReadoutPrice(input.PriceModel->PriceFromToday(fromToday)) + " c/kWh";
  return TotalPartsText(TotalPriceParts(input.Totals, spot, SlotStart(*input.SpotModel, input.Today, d, s)));
}

// A slot's clock time in hours; the end of the day is 24, and the second pass of a repeated hour is
// marked as in the chart's labels.
std::string ClockText(const TSlotTime& time, bool end) {
  const double hours = time.Hour + time.Minute / 60.0;
  return FloatToTextWidth(4, end && hours == 0.0 ? 24.0 : hours) + time.PassMark();
}

}  // namespace

std::string ChartHintAt(const TOrvantiDisplay& display, int x, int chartWidth) {
  const TDisplayInput& input = display.Input;
  const std::string note = display.ShowsNoPricesText() ? JoinLines(input.NoPricesText) : std::string();
  const int slot = display.SlotAt(x, chartWidth);
  if (slot < 0) return WithLine(note, input.CheapestLine);
  const TPorssihinnat& model = *input.PriceModel;
  std::string hint = ClockText(model.SlotTime(0, slot), false) + "-" +
                     ClockText(model.SlotTime(0, slot + 1), true) + "\n" + PriceLine(input, 0, slot) + "\n";
  if (model.HuomennaTiedossa) hint += PriceLine(input, 1, model.TomorrowBeside(slot));
  if (!note.empty()) hint += (hint.back() == '\n' ? "" : "\n") + note;
  return WithLine(hint, input.CheapestLine);
}
