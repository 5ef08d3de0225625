// The window branch of the entry: checks for a display, takes the data-folder option, makes
// sure the window is the only one of its settings file, and runs the main window on the backend
// of this build, with the backend's services and the system runner on them.
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FormApplication.h"
#include "KvFiles.h"
#include "KvForms.h"
#include "KvWin.h"
#include "OrvantiDataDir.h"
#include "OrvantiForm.h"
#include "OrvantiWin.h"
#include "PlatformServices.h"

namespace {

// How long a second start waits for the running window to answer.
constexpr int kShowRequestWaitSeconds = 10;

}  // namespace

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

  // One window per settings file: a second start shows the running window and ends. The lock goes
  // with this process however it ends, so a window that died never stops the next start.
  const std::string settingsKey = "window of " + FileLockKey(IniFileName);
  TProcessLock windowLock(settingsKey);
  const std::string door = WindowDoorAddress(settingsKey);
  if (!windowLock.TryAcquire()) {
    // The running window may be just starting: its door opens soon after it took the lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kShowRequestWaitSeconds);
    for (;;) {
      if (AskWindowToShow(door)) return 0;
      if (windowLock.TryAcquire()) break;
      if (std::chrono::steady_clock::now() >= deadline) {
        std::cerr << "orvanti: an Orvanti window already runs with the settings file " << IniFileName
                  << " but does not answer\n";
        return 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  const SystemClock clock;
  TSystemRunner runner(WindowServices());
  return RunForm(argc, argv, "Orvanti", door, [&clock, &runner, &params](FormHost& host) {
    return std::make_unique<TFormOrvanti>(host, clock, WindowServices(), runner, params);
  });
}
