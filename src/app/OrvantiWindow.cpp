// The window branch of the entry: checks for a display, takes the data-folder option, makes
// sure the window is the only one of its settings file, and runs the main window on the backend
// of this build, with the backend's services and the system runner on them. Also the close of a
// running window from outside (--close), through the same lock and door.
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
#include "OrvantiInstance.h"
#include "OrvantiWin.h"
#include "OsEnv.h"
#include "PlatformServices.h"

namespace {

// How long a second start waits for the running window to answer, from the first knock.
constexpr int kShowRequestWaitMs = 5000;
// How long --close waits for the running window to be gone: its close saves the placement.
constexpr int kCloseWaitMs = 10000;

}  // namespace

int CloseRunningWindow(std::ostream& err) {
  if (IniFileName.empty()) IniFileName = DefaultIniFileName();
  TWindowInstance window(IniFileName);
  // None runs; the lock goes again at once, so a start right after this is not held up.
  if (window.TryAcquire()) return 0;
  // Gone once its lock is free, which it lets go after saving.
  if (window.Knock(AskWindowToClose, kCloseWaitMs, TAfterAnswer::WaitUntilGone) == TKnockOutcome::Free)
    return 0;
  err << "orvanti: the Orvanti window of the settings file " << IniFileName << " did not close within "
      << kCloseWaitMs / 1000 << " seconds (it may be stopped or hung)\n";
  return 1;
}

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

  // One window per settings file: a second start shows the running window and ends. A window that
  // holds the lock but does not answer (stopped, hung) is never taken for one that did: the start
  // says so and fails.
  TWindowInstance window(IniFileName);
  if (!window.TryAcquire()) {
    // The running window may be just starting: its door opens soon after it took the lock.
    switch (window.Knock(AskWindowToShow, kShowRequestWaitMs, TAfterAnswer::Return)) {
      case TKnockOutcome::Answered:
        return 0;
      case TKnockOutcome::Free:
        break;
      case TKnockOutcome::NoAnswer:
        std::cerr << "orvanti: an Orvanti window already runs with the settings file " << IniFileName
                  << " but did not answer within " << kShowRequestWaitMs / 1000
                  << " seconds (it may be stopped or hung)\n";
        return 1;
    }
  }

  const SystemClock clock;
  TSystemRunner runner(WindowServices());
  return RunForm(argc, argv, "Orvanti", window.Door(), [&clock, &runner, &params](FormHost& host) {
    return std::make_unique<TFormOrvanti>(host, clock, WindowServices(), runner, params);
  });
}
