#include "OrvantiBatch.h"

#include <iostream>
#include <string>
#include <vector>

#include "KvFiles.h"
#include "KvStrNum.h"
#include "KvString.h"
#include "OrvantiPageDay.h"
#include "OrvantiTextQ.h"

namespace {

const int kExitFailure = 1;

}  // namespace

bool IsBatchCommandLine(const std::vector<std::string>& args) {
  return args.size() >= 2 && (args[1] == "-" || args[1] == "+");
}

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

int Fail(const std::string& message) {
  std::cerr << "orvanti: " << message << "\n";
  return kExitFailure;
}

}  // namespace

std::string LoadBatchPages(TPorssihinnatQ& model, TProcessRunner& runner, const std::string& baseName,
                           const std::string& mode, TDateTime today) {
  model.PerusNimi = baseName;

  // A file named exactly like the base name marks pages that are kept as they are: they are
  // fetched again only on request ("+"). Without it the pages are always fetched.
  if (mode == "+" || (mode == "-" && !FileExists(baseName))) {
    const TFetchReport report = model.Hae(runner);
    // The command's own error output has already reached standard error.
    if (report.Process.Started && report.Process.ExitStatus != 0) {
      std::cerr << "orvanti: the fetch command failed (exit status " << report.Process.ExitStatus
                << "); the page files on disk are used\n";
    }
    if (!report.Restored.empty()) {
      std::cerr << "orvanti: the fetch brought no prices for " << JoinNames(report.Restored)
                << "; the previous pages were kept\n";
    }
  }

  const TPagesRead pages = model.ReadPages(today);
  for (TDateTime day : pages.HourNotOnDay) {
    std::cerr << "orvanti: the pages give prices of an hour 03 that " << DateText(day)
              << " does not have (the clocks change that day); they are left out\n";
  }
  bool anyExists = false;
  std::vector<std::string> read;
  for (const TPageRead& page : pages.Pages) {
    // A page that is there but cannot be read is an input error: a result without it would pass
    // for the whole day.
    if (page.Status == TPageStatus::Unreadable) return "cannot read " + page.Name + ": " + page.Error;
    if (page.Status == TPageStatus::TooLarge)
      return page.Name + " is larger than " + IntToText(kMaxPageBytes >> 20) +
             " MiB, so it is no teletext page";
    if (page.Status != TPageStatus::Missing) anyExists = true;
    if (page.Status == TPageStatus::Read || page.Status == TPageStatus::Unclosed) read.push_back(page.Name);
    if (page.Stale) {
      std::cerr << "orvanti: " << page.Name << " is of " << page.Date << ", older than the other pages ("
                << model.Paivays << "); its prices are left out\n";
      continue;
    }
    if (page.Parsed && page.Cut()) {
      std::cerr << "orvanti: " << page.Name
                << " ends in the middle of its price block (a download cut off?); its later prices are "
                   "missing\n";
    }
    for (const std::string& line : page.UnreadableLines) {
      std::cerr << "orvanti: " << page.Name << ": cannot read the price line \"" << TrimLeftBlanks(line)
                << "\"; its prices are left out\n";
    }
  }
  const bool parsed = pages.Parsed;
  const std::vector<std::string> names = model.PageFiles();

  // An empty or half-read model would pass for a day without prices.
  const std::string range = names.front() + " .. " + names.back();
  if (!anyExists) return "no page file " + range + " exists";
  if (read.empty()) return "no page file " + range + " holds a price block";
  if (!parsed) return model.SivuTiedosto + " has no price block";
  if (!model.HasPrices()) return "no price line in " + JoinNames(read);
  return std::string();
}

int RunBatch(TProcessRunner& runner, const std::string& baseName, const std::string& mode, TDateTime now) {
  // The built-in fetch command; of the settings only the statistics' shift.
  TOrvantiSettings settings;
  settings.JuoksevaPoikkeama = ReadJuoksevaPoikkeama();
  TPorssihinnatQ model(settings);
  const std::string failure = LoadBatchPages(model, runner, baseName, mode, now);
  if (!failure.empty()) return Fail(failure + "; nothing written");

  model.Laske();
  // An empty name puts the export beside the last page file read.
  std::string error;
  if (!model.VieTsv("", &error))
    return Fail("cannot write " + ChangeExtension(model.SivuTiedosto, "tsv") + ": " + error);
  return 0;
}
