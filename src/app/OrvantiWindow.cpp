// The window branch of the entry: checks for a display, takes the data-folder option, hands the
// toolkit's message box, message pump and shutdown query to the support library, and runs the main
// window on the backend of this build.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "FormApplication.h"
#include "KvDialogs.h"
#include "KvFiles.h"
#include "KvForms.h"
#include "KvWin.h"
#include "OrvantiDataDir.h"
#include "OrvantiForm.h"
#include "OrvantiWin.h"

int RunWindow(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::cerr << "orvanti: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set); "
                 "the prices can be exported without one: orvanti BASENAME -\n";
    return 1;
  }
  std::vector<std::string> params = ProgramArguments(argc, argv);
  if (!TakeDataDirOption(params)) return 1;
  if (IniFileName.empty()) IniFileName = DefaultIniFileName();
  PlacementFile = IniFileName;

  const SystemClock clock;
  const int status = RunForm(argc, argv, "Orvanti", [&clock, &params](FormHost& host) {
    SetMessageBoxHandler(PlatformMessageBox);
    SetMessagePump(PumpMessages);
    SetShutdownQuery(ApplicationClosing);
    return std::make_unique<TFormOrvanti>(host, clock, params);
  });
  SetMessageBoxHandler(nullptr);
  SetMessagePump(nullptr);
  SetShutdownQuery(nullptr);
  return status;
}
