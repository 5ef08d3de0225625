// The window branch of the entry: checks for a display, takes the data-folder option and runs the
// main window on the backend of this build, with the backend's services and the system runner on
// them.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "FormApplication.h"
#include "KvFiles.h"
#include "KvForms.h"
#include "KvWin.h"
#include "OrvantiDataDir.h"
#include "OrvantiForm.h"
#include "OrvantiWin.h"
#include "PlatformServices.h"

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
  TSystemRunner runner(WindowServices());
  return RunForm(argc, argv, "Orvanti", [&clock, &runner, &params](FormHost& host) {
    return std::make_unique<TFormOrvanti>(host, clock, WindowServices(), runner, params);
  });
}
