#include "OrvantiStatus.h"

#include "KvStrNum.h"

std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string PageNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + Latin1ToUtf8(name);
  return text;
}

std::vector<std::string> FetchFailure(const TFetchReport& report) {
  if (!report.Process.Started) return {"Haku ei käynnistynyt: hakukomentoa ei voitu ajaa."};
  if (report.Process.ExitStatus == 0) return {};
  std::vector<std::string> lines = {"Haku epäonnistui (paluukoodi " + IntToText(report.Process.ExitStatus) +
                                    ")."};
  if (!report.Process.LastErrorLine.empty()) lines.push_back(report.Process.LastErrorLine);
  return lines;
}

namespace {

// How the user fetches at once, under a reason that asks for a fetch.
const char kHowToFetch[] = "Haku: F5 tai valikosta Päivitä.";

}  // namespace

TPagesFound PagesFound(const TPagesRead& read) {
  TPagesFound found;
  for (const TPageRead& page : read.Pages) {
    found.names.push_back(page.Name);
    if (page.Stale) {
      found.stale.push_back(page.Name);
      continue;
    }
    switch (page.Status) {
      case TPageStatus::Missing:
        found.missing.push_back(page.Name);
        break;
      case TPageStatus::TooLarge:
        found.tooLarge.push_back(page.Name);
        break;
      case TPageStatus::Unreadable:
        found.unreadable.push_back(page.Name);
        found.unreadableReason = page.Error;
        break;
      default:
        found.withoutPrices.push_back(page.Name);
    }
    if (page.Parsed && !page.Date.empty()) found.newestDate = NewerPageDate(page.Date, found.newestDate);
  }
  return found;
}

std::string StalePagesText(const TPagesFound& found) {
  if (found.stale.empty()) return std::string();
  return "Sivut ovat vajaat: " + PageNames(found.stale) + " on vanhempi kuin muut (" +
         Latin1ToUtf8(found.newestDate) + "), sen hinnat jätettiin pois. Haetaan uudelleen.";
}

std::vector<std::string> WhyNoPrices(const std::vector<std::string>& failure, const TPagesFound& found) {
  if (!failure.empty()) return failure;
  if (!found.tooLarge.empty()) return {"Sivu on liian suuri (yli 1 MiB): " + PageNames(found.tooLarge)};
  if (!found.unreadable.empty())
    return {"Sivua ei voi lukea: " + PageNames(found.unreadable), found.unreadableReason};
  if (!found.stale.empty()) return {StalePagesText(found)};
  if (found.missing.size() == found.names.size())
    return {"Hintasivuja ei ole vielä: " + PageNames(found.names), kHowToFetch};
  return {"Sivuilla ei ole hintoja: " + PageNames(found.withoutPrices)};
}

std::vector<std::string> WhyNoPricesOfToday(const std::string& pageDate,
                                            const std::vector<std::string>& failure) {
  std::vector<std::string> text = {"Tämän päivän hinnat puuttuvat: sivuilla on vain päivän " +
                                   Latin1ToUtf8(pageDate) + " hinnat."};
  if (failure.empty()) {
    text.push_back(kHowToFetch);
  } else {
    text.insert(text.end(), failure.begin(), failure.end());
  }
  return text;
}

std::string FetchTroubleText(const std::vector<std::string>& failure,
                             const std::vector<std::string>& restored, const TPagesFound& found) {
  if (!failure.empty()) {
    std::string text = "Viimeisin haku epäonnistui; näytetään aiemmin haetut hinnat.";
    for (const std::string& line : failure) text += "\n" + line;
    if (!found.stale.empty()) text += "\n" + StalePagesText(found);
    return text;
  }
  if (!restored.empty())
    return "Haku toi sivun ilman hintoja; edellinen sivu palautettiin: " + PageNames(restored);
  return StalePagesText(found);
}
