#include "OrvantiBatch.h"

#include <iostream>
#include <string>
#include <vector>

#include "KvFiles.h"
#include "KvStrNum.h"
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
                           const std::string& mode) {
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

  bool parsed = true;
  bool anyExists = false;
  std::vector<std::string> read;
  const std::vector<std::string> names = model.PageFiles();
  for (const std::string& name : names) {
    if (model.LueSivu(name)) {
      read.push_back(name);
      parsed = model.Tulkitse();
    }
    // A page that is there but cannot be read is an input error: a result without it would pass
    // for the whole day.
    if (model.PageStatus == TPageStatus::Unreadable) return "cannot read " + name + ": " + model.PageError;
    if (model.PageStatus == TPageStatus::TooLarge)
      return name + " is larger than " + IntToText(kMaxPageBytes >> 20) + " MiB, so it is no teletext page";
    if (model.PageStatus != TPageStatus::Missing) anyExists = true;
  }

  // An empty or half-read model would pass for a day without prices.
  const std::string range = names.front() + " .. " + names.back();
  if (!anyExists) return "no page file " + range + " exists";
  if (read.empty()) return "no page file " + range + " holds a price block";
  if (!parsed) return model.SivuTiedosto + " has no price block";
  if (!model.HasPrices()) return "no price line in " + JoinNames(read);
  return std::string();
}

int RunBatch(TProcessRunner& runner, const std::string& baseName, const std::string& mode) {
  // The built-in fetch command; of the settings only the statistics' shift.
  TOrvantiSettings settings;
  settings.JuoksevaPoikkeama = ReadJuoksevaPoikkeama();
  TPorssihinnatQ model(settings);
  const std::string failure = LoadBatchPages(model, runner, baseName, mode);
  if (!failure.empty()) return Fail(failure + "; nothing written");

  model.Laske();
  // An empty name puts the export beside the last page file read.
  std::string error;
  if (!model.VieTsv("", &error))
    return Fail("cannot write " + ChangeExtension(model.SivuTiedosto, "tsv") + ": " + error);
  return 0;
}
