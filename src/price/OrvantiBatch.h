// The batch run: fetch the quarter-hour pages when needed, read them, compute the statistics and
// write the tab-separated export, all without a window.
#pragma once

#include <string>
#include <vector>

#include "Clock.h"
#include "KvWin.h"

// True when the command-line arguments (without the program name) ask for the batch run: at
// least two of them and the second exactly "-" or "+".
bool IsBatchCommandLine(const std::vector<std::string>& args);

class TPorssihinnatQ;

// The batch's fetch and page reading, for every run without a window that reads the quarter-hour
// pages. Fetches through runner with the built-in quarter-hour command when mode is "+", or when mode is "-"
// and no file named baseName exists (another mode never fetches); a failed fetch, and page files that the
// fetch would have spoilt and that were put back, are told in one line each on standard error. Then reads and
// parses baseName + "1.html" .. "4.html" into model (PerusNimi becomes baseName). Returns an empty text when
// they gave prices, else why not in a few words (no page file, a page unreadable or too large, no price
// block, no price line). The pages' days are those nearest to today (Finnish time; see ReadPages),
// and a price the pages give for an hour that a day of theirs does not have is told on standard
// error too. Never computes the statistics.
std::string LoadBatchPages(TPorssihinnatQ& model, TProcessRunner& runner, const std::string& baseName,
                           const std::string& mode, TDateTime today);

// Runs the batch for the page files named baseName + "1.html" .. "4.html" in the current folder.
// Fetches with the built-in quarter-hour command through runner when mode is "+" or no file named baseName
// exists; a failed fetch, and page files that the fetch would have spoilt and that were put back,
// are told in one line each on standard error, and the run goes on with the pages on disk.
// Writes the export beside the last page file read (baseName + "4.tsv" normally) and returns 0.
// Writes nothing, leaves any old export as it was and returns 1, with one line on standard error
// naming the file and the reason, when no page file exists or holds a price block, when a page
// file cannot be read or is larger than kMaxPageBytes, when the last one read has no price block,
// when the pages hold no price line, or when the export cannot be written (read-only, say).
// Reads no setting but the model's own "JuoksevaPoikkeama". now is the Finnish time, which tells
// the pages' days (and so a day of 23 or 25 hours).
int RunBatch(TProcessRunner& runner, const std::string& baseName, const std::string& mode, TDateTime now);
