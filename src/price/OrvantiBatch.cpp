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

int RunBatch(const std::string& baseName, const std::string& mode) {
  TPorssihinnatQ model;
  model.PerusNimi = baseName;

  // A file named exactly like the base name marks pages that are kept as they are: they are
  // fetched again only on request ("+"). Without it the pages are always fetched.
  if (!FileExists(baseName) || mode == "+") model.Hae();

  bool parsed = true;
  bool anyRead = false;
  const int subPages = model.JaksojaPaivassa / 24;
  for (int n = 1; n <= subPages; ++n) {
    if (model.LueSivu(model.PerusNimi + IntToText(n) + ".html")) {
      anyRead = true;
      parsed = model.Tulkitse();
    }
  }

  // An export of an empty or half-read model would pass for a day without prices.
  if (!anyRead) {
    std::cerr << "orvanti: no page file " << baseName << "1.html .. " << baseName << subPages
              << ".html could be read; nothing written\n";
    return kExitFailure;
  }
  if (!parsed) {
    std::cerr << "orvanti: " << model.SivuTiedosto << " has no price block; nothing written\n";
    return kExitFailure;
  }

  model.Laske();
  // An empty name puts the export beside the last page file read.
  if (!model.VieTsv("")) {
    std::cerr << "orvanti: cannot write " << ChangeExtension(model.SivuTiedosto, "tsv") << "\n";
    return kExitFailure;
  }
  return 0;
}
