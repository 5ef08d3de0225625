// The texts the window shows about its prices (UTF-8): why none are shown, and what went wrong in
// the last fetch while older prices are shown. Free functions of what the reload and the fetch
// found; they change nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "OrvantiText.h"

// Page text (Latin-1) as UTF-8, for the caption and the texts below.
std::string Latin1ToUtf8(const std::string& text);

// The page files' names as the window shows them: UTF-8, separated by ", ".
std::string PageNames(const std::vector<std::string>& names);

// What went wrong in a fetch, in a line or two; nothing when it went well.
std::vector<std::string> FetchFailure(const TFetchReport& report);

// What the reload found in its page files, by what kept each from giving prices.
struct TPagesFound {
  std::vector<std::string> names;  // every page file the reload read, in order
  std::vector<std::string> tooLarge, unreadable, withoutPrices, missing;
  // Pages left out because their date was older than the others' (a sub-page not refreshed).
  std::vector<std::string> stale;
  // Pages whose block was cut off (a download broken off): the prices before the cut were taken.
  std::vector<std::string> cut;
  // Price lines that could not be read, each with its page's name: their prices were left out.
  std::vector<std::pair<std::string, std::string>> unreadableLines;
  // The dates of days for which the pages gave prices of an hour the day does not have.
  std::vector<TDateTime> hourNotOnDay;
  std::string newestDate;        // the date of the pages that were taken
  std::string unreadableReason;  // the system's reason for the last unreadable one
};

// The reload's findings sorted as above.
TPagesFound PagesFound(const TPagesRead& read);

// Why no prices are shown: the fetch's failure when there is one, else the first of a page too
// large, a page that cannot be read, no page at all (with how to fetch), pages without prices.
std::vector<std::string> WhyNoPrices(const std::vector<std::string>& failure, const TPagesFound& found);

// Why no prices are shown after a roll-over that found no prices of today: the page (of pageDate)
// did not know them yet; then how to fetch, or the last fetch's failure when there is one.
std::vector<std::string> WhyNoPricesOfToday(const std::string& pageDate,
                                            const std::vector<std::string>& failure);

// The line that tells of pages left out as older than the others; empty when none was.
std::string StalePagesText(const TPagesFound& found);

// The lines that tell what the pages that were taken lack: pages left out as older than the
// others, pages cut off, price lines that could not be read (one line per page, with its first
// such line), prices of an hour 03 that a day of the clocks' change does not have. Empty when the
// pages are whole.
std::vector<std::string> PageTroubleLines(const TPagesFound& found);

// The chart's note while prices are shown that are not all they should be: the last fetch went
// wrong (failure), or it brought pages without prices that were put back (restored), and whatever
// PageTroubleLines tells; empty otherwise.
std::string FetchTroubleText(const std::vector<std::string>& failure,
                             const std::vector<std::string>& restored, const TPagesFound& found);
