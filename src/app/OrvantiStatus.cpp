/*
 * Turns the outcome of a fetch and of a page reading into the Finnish lines the window shows.
 * PagesFound sorts the pages read into lists and FetchFailure words the fetch's failure; the other
 * functions build their texts from those two results. WhyNoPrices and WhyNoPricesOfToday serve a
 * window without prices, FetchTroubleText one that still shows some. Nothing is kept between
 * calls. The literals are UTF-8, so page names and page text are converted as they are joined to
 * them.
 */
#include "OrvantiStatus.h"

#include <algorithm>

#include "KvStrNum.h"
#include "KvString.h"
#include "OrvantiPageDay.h"

// Latin-1 byte values equal their Unicode code points, so one byte gives at most two: 0xE4 (ä)
// becomes 0xC3 0xA4. Text that is already UTF-8 must not be passed in, as its bytes would be
// encoded a second time.
std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass the
  // ASCII test below.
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
  // Tested before the exit status, which tells nothing of a command that never ran.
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

// The characters of an unreadable page line that its note quotes.
constexpr std::size_t kShownLineLength = 60;

}  // namespace

// A page can land in more than one list: a cut page or one with unreadable lines is also sorted by
// its status.
TPagesFound PagesFound(const TPagesRead& read) {
  TPagesFound found;
  found.hourNotOnDay = read.HourNotOnDay;
  found.newestDate = read.NewestDate;
  for (const TPageRead& page : read.Pages) {
    found.names.push_back(page.Name);
    // A stale page is told of as stale only; its cut block and unreadable lines do not matter once
    // its prices are left out.
    if (page.Stale) {
      found.stale.push_back(page.Name);
      continue;
    }
    if (page.Parsed && page.Cut()) found.cut.push_back(page.Name);
    for (const std::string& line : page.UnreadableLines) found.unreadableLines.emplace_back(page.Name, line);
    switch (page.Status) {
      case TPageStatus::Missing:
        found.missing.push_back(page.Name);
        break;
      case TPageStatus::TooLarge:
        found.tooLarge.push_back(page.Name);
        break;
      case TPageStatus::Unreadable:
        found.unreadable.push_back(page.Name);
        // Overwritten by each unreadable page, so the last one's reason remains beside all their
        // names.
        found.unreadableReason = page.Error;
        break;
      // Takes every other status, whatever it is, so the list is meaningful only when no prices
      // came of the reading; WhyNoPrices is the one that uses it.
      default:
        found.withoutPrices.push_back(page.Name);
    }
  }
  return found;
}

std::string StalePagesText(const TPagesFound& found) {
  if (found.stale.empty()) return std::string();
  return "Sivut ovat vajaat: " + PageNames(found.stale) + " on vanhempi kuin muut (" +
         Latin1ToUtf8(found.newestDate) + "), sen hinnat jätettiin pois. Haetaan uudelleen.";
}

// The first cause that applies is told alone. The order matters: the last two cases rely on large,
// unreadable and stale pages having been dealt with above.
std::vector<std::string> WhyNoPrices(const std::vector<std::string>& failure, const TPagesFound& found) {
  if (!failure.empty()) return failure;
  if (!found.tooLarge.empty()) return {"Sivu on liian suuri (yli 1 MiB): " + PageNames(found.tooLarge)};
  if (!found.unreadable.empty())
    return {"Sivua ei voi lukea: " + PageNames(found.unreadable), found.unreadableReason};
  if (!found.stale.empty()) return {StalePagesText(found)};
  // True only if every page is missing. With one of two missing, the text below names the other
  // one as having no prices.
  if (found.missing.size() == found.names.size())
    return {"Hintasivuja ei ole vielä: " + PageNames(found.names), kHowToFetch};
  return {"Sivuilla ei ole hintoja: " + PageNames(found.withoutPrices)};
}

std::vector<std::string> WhyNoPricesOfToday(const std::string& pageDate,
                                            const std::vector<std::string>& failure) {
  std::vector<std::string> text = {"Tämän päivän hinnat puuttuvat: sivuilla on vain päivän " +
                                   Latin1ToUtf8(pageDate) + " hinnat."};
  // The failure's lines take the place of the advice on fetching, so the text never has both.
  if (failure.empty()) {
    text.push_back(kHowToFetch);
  } else {
    text.insert(text.end(), failure.begin(), failure.end());
  }
  return text;
}

std::vector<std::string> PageTroubleLines(const TPagesFound& found) {
  std::vector<std::string> lines;
  const std::string stale = StalePagesText(found);
  if (!stale.empty()) lines.push_back(stale);
  if (!found.cut.empty())
    lines.push_back("Sivu on katkennut: " + PageNames(found.cut) +
                    " loppuu kesken hintojen, loput sen hinnoista puuttuvat. Haetaan uudelleen.");
  std::vector<std::string> pagesDone;
  // Only a page's first unreadable line is quoted, so a page with fifty of them still adds one
  // line to the note.
  for (const auto& [page, line] : found.unreadableLines) {
    if (std::find(pagesDone.begin(), pagesDone.end(), page) != pagesDone.end()) continue;
    pagesDone.push_back(page);
    // A line of a broken page may be of any length; what identifies it is its start.
    const std::string shown = TrimLeftBlanks(line);
    // Cut while still Latin-1, where a byte is a character; cutting the UTF-8 could split a letter
    // in two. A line of 60 characters is quoted whole, one of 61 as its first 60 and an ellipsis.
    const std::string quoted = shown.size() > kShownLineLength
                                   ? Latin1ToUtf8(shown.substr(0, kShownLineLength)) + "…"
                                   : Latin1ToUtf8(shown);
    lines.push_back("Hintariviä ei voitu lukea (" + Latin1ToUtf8(page) + "), sen hinnat jätettiin pois: \"" +
                    quoted + "\"");
  }
  // The hour is fixed in the text because Finnish clocks go from 03:00 straight to 04:00 in
  // spring.
  for (TDateTime day : found.hourNotOnDay)
    lines.push_back("Sivuilla on hintoja tunnille 03, jota päivänä " + DateText(day) +
                    " ei ole (kellojen siirto); ne jätettiin pois.");
  return lines;
}

std::string FetchTroubleText(const std::vector<std::string>& failure,
                             const std::vector<std::string>& restored, const TPagesFound& found) {
  std::vector<std::string> lines;
  // Restored pages are mentioned only when the fetch itself did not fail; the page lines further
  // down are added in either case.
  if (!failure.empty()) {
    lines.push_back("Viimeisin haku epäonnistui; näytetään aiemmin haetut hinnat.");
    lines.insert(lines.end(), failure.begin(), failure.end());
  } else if (!restored.empty()) {
    lines.push_back("Haku toi sivun ilman hintoja; edellinen sivu palautettiin: " + PageNames(restored));
  }
  const std::vector<std::string> pages = PageTroubleLines(found);
  lines.insert(lines.end(), pages.begin(), pages.end());
  std::string text;
  // The break goes before each line but the first, so there is none at the end and no lines give
  // an empty string.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}
