// The program entry: --help and --version only tell; --cheapest prints the cheapest window;
// --close closes the running window; any other argument starting with "--" (but --data-dir first)
// is refused with the usage; two arguments, the second "-" or "+", run the batch export without a
// window; anything else opens the window.
#include "OrvantiWin.h"

#include <iostream>
#include <string>
#include <vector>

#include "Clock.h"
#include "KvDialogs.h"
#include "KvFiles.h"
#include "KvWin.h"
#include "OrvantiBatch.h"
#include "OrvantiCheapestRun.h"
#include "OrvantiOptions.h"
#include "OsEnv.h"

int main(int argc, char** argv) {
  IniFileName = DefaultIniFileName();
  ApplicationTitle = "Orvanti";
  const std::vector<std::string> args = ProgramArguments(argc, argv);
  if (IsInfoOption(args)) {
    UseParentConsole();
    return WriteInfo(args, IniFileName, std::cout);
  }
  // Before the batch: "--cheapest +" would look like a batch command line.
  if (IsCheapestOption(args)) {
    UseParentConsole();
    TCheapestRequest request;
    std::string error;
    if (!ParseCheapestOptions(args, request, error)) {
      std::cerr << "orvanti: " << error << "\n";
      return 1;
    }
    TSystemRunner runner(ConsoleServices());
    return RunCheapest(runner, request, SystemClock().NowFinnish(), std::cout, std::cerr);
  }
  if (IsCloseOption(args)) {
    UseParentConsole();
    if (args.size() > 1) {
      std::cerr << "orvanti: --close takes no arguments, not \"" << args[1] << "\"\n";
      return 1;
    }
    return CloseRunningWindow(std::cerr);
  }
  const std::string unknown = UnknownOption(args);
  if (!unknown.empty()) {
    UseParentConsole();
    return WriteUnknownOption(unknown, IniFileName, std::cerr);
  }
  if (IsBatchCommandLine(args)) {
    // Run from a console, the export's messages belong there.
    UseParentConsole();
    TSystemRunner runner(ConsoleServices());
    return RunBatch(runner, args[0], args[1], SystemClock().Now());
  }
  return RunWindow(argc, argv);
}
