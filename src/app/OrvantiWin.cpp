// The program entry: --help and --version only tell; two arguments, the second "-" or "+", run the
// batch export without a window; anything else opens the window.
#include "OrvantiWin.h"

#include <iostream>
#include <string>
#include <vector>

#include "KvDialogs.h"
#include "KvFiles.h"
#include "KvWin.h"
#include "OrvantiBatch.h"
#include "OrvantiOptions.h"

int main(int argc, char** argv) {
  IniFileName = DefaultIniFileName();
  ApplicationTitle = "Orvanti";
  const std::vector<std::string> args = ProgramArguments(argc, argv);
  if (IsInfoOption(args)) {
    UseParentConsole();
    return WriteInfo(args, IniFileName, std::cout);
  }
  if (IsBatchCommandLine(args)) {
    // Run from a console, the export's messages belong there.
    UseParentConsole();
    TSystemRunner runner(ConsoleServices());
    return RunBatch(runner, args[0], args[1]);
  }
  return RunWindow(argc, argv);
}
