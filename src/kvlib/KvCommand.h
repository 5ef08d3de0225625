// Command lines: split as the command prompt takes them and handed to a process runner. The
// quoting of one argument for this platform, QuoteArgument, is the OS seam's (OsEnv.h).
#pragma once

#include <string>

#include "KvWin.h"

// Splits a command line into program and parameters: leading START, /MIN and quoted words are
// dropped (/MIN sets showMode 0); a .BAT or .CMD program runs through %COMSPEC% /C.
void SplitCommandLine(const std::string& commandLine, std::string& program, std::string& parameters,
                      int& showMode);
// Opens the command's program (a document or web address too) through runner and returns at once.
void RunCommand(TProcessRunner& runner, const std::string& commandLine, int showMode);
// Runs the command through runner and returns when its process has ended; tells how it ended
// (TProcessRunner::RunAndWait).
TProcessResult RunCommandAndWait(TProcessRunner& runner, const std::string& commandLine);
