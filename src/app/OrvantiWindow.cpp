// The window branch of the entry: checks for a display, takes the data-folder option, makes
// sure the window is the only one of its settings file, and runs the main window on the backend
// of this build, with the backend's services and the system runner on them. Also the close of a
// running window from outside (--close), through the same lock and door.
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

// How long a second start waits for the running window to answer, from the first knock.
constexpr int kShowRequestWaitMs = 5000;
// A knock that found no door (the window is just starting) is tried again this often.
constexpr int kKnockRoundMs = 100;
// How long --close waits for the running window to be gone: its close saves the placement.
constexpr int kCloseWaitMs = 10000;

// The key of the lock and the door of the window of the settings file fileName: one window per
// settings file, whichever copy of the program started it.
std::string WindowKey(const std::string& fileName) {
  return "window of " + FileLockKey(fileName);
}

}  // namespace

int CloseRunningWindow(std::ostream& err) {
  if (IniFileName.empty()) IniFileName = DefaultIniFileName();
  const std::string settingsKey = WindowKey(IniFileName);
  TProcessLock windowLock(settingsKey);
  // None runs; the lock goes again at once, so a start right after this is not held up.
  if (windowLock.TryAcquire()) return 0;
  const std::string door = WindowDoorAddress(settingsKey);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kCloseWaitMs);
  bool asked = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A window that is just starting has no door yet: asked again until it has answered.
    if (!asked) asked = AskWindowToClose(door, left > 0 ? static_cast<int>(left) : 0);
    // Gone once its lock is free, which it lets go after saving.
    if (windowLock.TryAcquire()) return 0;
    if (Clock::now() >= deadline) {
      err << "orvanti: the Orvanti window of the settings file " << IniFileName << " did not close within "
          << kCloseWaitMs / 1000 << " seconds (it may be stopped or hung)\n";
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kKnockRoundMs));
  }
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

  // One window per settings file: a second start shows the running window and ends. The lock goes
  // with this process however it ends, so a window that died never stops the next start. A window
  // that holds the lock but does not answer (stopped, hung) is never taken for one that did: the
  // start says so and fails.
  const std::string settingsKey = WindowKey(IniFileName);
  TProcessLock windowLock(settingsKey);
  const std::string door = WindowDoorAddress(settingsKey);
  if (!windowLock.TryAcquire()) {
    // The running window may be just starting: its door opens soon after it took the lock.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kShowRequestWaitMs);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (AskWindowToShow(door, left > 0 ? static_cast<int>(left) : 0)) return 0;
      if (windowLock.TryAcquire()) break;
      if (Clock::now() >= deadline) {
        std::cerr << "orvanti: an Orvanti window already runs with the settings file " << IniFileName
                  << " but did not answer within " << kShowRequestWaitMs / 1000
                  << " seconds (it may be stopped or hung)\n";
        return 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(kKnockRoundMs));
    }
  }

  const SystemClock clock;
  TSystemRunner runner(WindowServices());
  return RunForm(argc, argv, "Orvanti", door, [&clock, &runner, &params](FormHost& host) {
    return std::make_unique<TFormOrvanti>(host, clock, WindowServices(), runner, params);
  });
}
