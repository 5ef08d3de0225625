// The batch run: fetch the quarter-hour pages when needed, read them, compute the statistics and
// write the tab-separated export, all without a window.
#pragma once

#include <string>
#include <vector>

// True when the command-line arguments (without the program name) ask for the batch run: at
// least two of them and the second exactly "-" or "+".
bool IsBatchCommandLine(const std::vector<std::string>& args);

// Runs the batch for the page files named baseName + "1.html" .. "4.html" in the current folder.
// Fetches with the built-in quarter-hour command when mode is "+" or no file named baseName
// exists. Writes the export beside the last page file read (baseName + "4.tsv" normally) and
// returns 0. Writes nothing and returns non-zero, with one line on standard error, when no page
// file could be read, when the last one read has no price block, or when the export cannot be
// written. Reads no setting but the model's own "JuoksevaPoikkeama".
int RunBatch(const std::string& baseName, const std::string& mode);
