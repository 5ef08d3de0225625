#include "OrvantiTrayText.h"

#include <cmath>
#include <vector>

#include "KvStrNum.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiCheapestText.h"
#include "OrvantiText.h"

namespace {

const char kTipSeparator[] = " · ";

bool Drawable(const TDisplayInput& input) {
  return input.PriceModel != nullptr && input.SlotsPerDay >= 24 && input.SlotsPerDay <= 96;
}

int CurrentSlot(const TDisplayInput& input) {
  return input.SlotsPerDay > 24 ? input.CurrentQuarter : input.CurrentHour;
}

double PriceAt(const TDisplayInput& input, int s) {
  return input.PriceModel->PriceFromToday(s);
}

// The price of the clock hour after the current one: the mean of its slots, EiHintaa when any of
// them has none.
double NextHourPrice(const TDisplayInput& input) {
  const int perHour = input.SlotsPerDay / 24;
  const int first = (CurrentSlot(input) / perHour + 1) * perHour;
  double sum = 0.0;
  for (int s = first; s < first + perHour; ++s) {
    const double price = PriceAt(input, s);
    if (price == EiHintaa) return EiHintaa;
    sum += price;
  }
  return sum / perHour;
}

std::string OneDecimal(double price) {
  return FloatToTextFixed(1, 1, price);
}

}  // namespace

double CurrentPrice(const TDisplayInput& input, bool pricesToday) {
  if (!pricesToday || !Drawable(input)) return EiHintaa;
  const int s = CurrentSlot(input);
  return s < input.PriceModel->SlotsOfDay(0) ? PriceAt(input, s) : EiHintaa;
}

std::string TrayPriceText(double price) {
  if (price == EiHintaa || std::isnan(price)) return kNoPriceText;
  // Rounded to tenths first, so that 9.96 becomes "10" and not "10.0".
  std::string text = OneDecimal(price);
  if (std::fabs(TextToFloat(text)) >= 10.0) text = FloatToTextFixed(1, 0, price);
  if (text == "-0.0") text = "0.0";
  return text;
}

TTrayIcon TrayIconOf(const TDisplayInput& input, bool pricesToday) {
  const double price = CurrentPrice(input, pricesToday);
  TTrayIcon icon;
  icon.Text = TrayPriceText(price);
  icon.Color =
      price == EiHintaa ? kTrayNoPriceColor : StripBarColor(price, input.RajaH, input.RajaM, input.RajaL);
  return icon;
}

std::size_t Utf16Length(const std::string& text) {
  std::size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    // A four-byte sequence lies beyond the basic plane: a surrogate pair.
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string TrayTip(const TDisplayInput& input, bool pricesToday, std::size_t maxLength) {
  // The parts in the order they are written, each with its rank: what is kept first when not all fit.
  struct Part {
    std::string text;
    int rank;
  };
  enum Rank { kNow, kCheapest, kNextHour, kAverage, kCheapestNote };
  std::vector<Part> parts;
  if (!pricesToday || !Drawable(input)) {
    parts.push_back({"Orvanti, ei hintoja", kNow});
  } else {
    const int n = input.SlotsPerDay;
    const int s = CurrentSlot(input);
    const double price = CurrentPrice(input, pricesToday);
    const std::string span = "Orvanti " + SlotClockText(input.PriceModel->SlotTimeFromToday(s)) + "–" +
                             SlotClockText(input.PriceModel->SlotTimeFromToday(s + 1)) + ": ";
    // With the totals shown, the first part names the total and the exchange price.
    const double spot = input.SpotModel ? input.SpotModel->PriceFromToday(s) : EiHintaa;
    if (price == EiHintaa)
      parts.push_back({span + "ei hintaa", kNow});
    else if (spot != EiHintaa)
      parts.push_back(
          {span + "kokonaishinta " + OneDecimal(price) + " c/kWh, pörssi " + OneDecimal(spot), kNow});
    else
      parts.push_back({span + OneDecimal(price) + " c/kWh", kNow});
    const double next = NextHourPrice(input);
    if (next != EiHintaa) parts.push_back({"seuraava tunti " + OneDecimal(next), kNextHour});
    const double average = input.PriceModel->PaivanKeskiarvo[0];
    if (average != EiHintaa) parts.push_back({"ka " + OneDecimal(average), kAverage});
    std::string cheapest = CheapestWindowText(input.Cheapest, n);
    if (!cheapest.empty()) {
      const std::string::size_type note = cheapest.find(kCheapestTextBreak);
      if (note != std::string::npos) {
        parts.push_back({cheapest.substr(0, note), kCheapest});
        parts.push_back({cheapest.substr(note + std::string(kCheapestTextBreak).size()), kCheapestNote});
      } else {
        parts.push_back({cheapest, kCheapest});
      }
    }
  }

  // Rank by rank, a part is taken when the tip with it still fits; the first part or nothing.
  std::vector<bool> taken(parts.size(), false);
  const auto tipOf = [&parts, &taken] {
    std::string tip;
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (taken[i]) tip += (tip.empty() ? "" : kTipSeparator) + parts[i].text;
    return tip;
  };
  for (int rank = kNow; rank <= kCheapestNote; ++rank) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].rank != rank) continue;
      taken[i] = true;
      if (Utf16Length(tipOf()) > maxLength) taken[i] = false;
    }
    if (rank == kNow && !taken[0]) return std::string();
  }
  return tipOf();
}

std::string TomorrowNoticeText(const TDisplayInput& input) {
  std::string text = "Huomisen hinnat";
  if (input.PriceModel != nullptr && input.PriceModel->PaivanKeskiarvo[1] != EiHintaa)
    text += ": ka " + OneDecimal(input.PriceModel->PaivanKeskiarvo[1]) + " c/kWh";
  const TCheapestWindow& window = input.Cheapest;
  if (window.Status == TCheapestStatus::Found && input.SlotsPerDay >= 24 && input.SlotsPerDay <= 96) {
    const int n = input.SlotsPerDay;
    const TCheapestWindow timed = TimedCheapestWindow(window, n);
    const bool withinADay = timed.LastDay == timed.StartDay && timed.ShorterThanItsDay;
    text += ", halvin " + CheapestLengthText(window.Minutes) + " ";
    // Tomorrow is what the notice is about: a window within it needs no day. One that starts today
    // or runs past a midnight says the days as the chart's line does.
    if (withinADay && window.StartDay == 1)
      text += ClockSpanText(timed);
    else if (withinADay)
      text += "tänään " + CheapestSpanText(window, n);
    else
      text += CheapestSpanText(window, n);
  }
  return text;
}

std::string CheapestBeginsNoticeText(const TCheapestWindow& window) {
  return "Halvin " + CheapestLengthText(window.Minutes) + " alkaa nyt: ka " + OneDecimal(window.Mean) +
         " c/kWh";
}
