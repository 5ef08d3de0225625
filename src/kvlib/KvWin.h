// The shell services the window logic and the models use: run a program and wait for its end with
// the start error shown to the user, and the runner that the logic takes at start-up. What the
// operating system itself gives (starting programs, the environment, locks) is the OS seam,
// OsEnv.h, which this header brings along.
#pragma once

#include <functional>
#include <string>

#include "OsEnv.h"
#include "PlatformServices.h"

// Starts program with parameters and returns when its process has ended, as StartAndWait (OsEnv.h)
// does. When the program cannot be started, shows "Virhe ohjelmankäynnistyksessä" through the
// services and returns.
TProcessResult ExecuteAndWait(PlatformServices& services, const std::string& program,
                              const std::string& parameters);

// How the program starts other programs: the shell opener and the run-and-wait above, or a stand-in
// in tests. The window logic and the models take one at start-up.
class TProcessRunner {
 public:
  virtual ~TProcessRunner() = default;
  // As ShellOpen.
  virtual void Open(const std::string& program, const std::string& parameters, int showMode) = 0;
  // As ExecuteAndWait.
  virtual TProcessResult RunAndWait(const std::string& program, const std::string& parameters) = 0;
  // Waits for another process as RunAndWait waits for its program (see WaitUntil); this base waits
  // without a window, a stand-in of the tests included.
  virtual bool WaitUntil(const std::function<bool()>& ready, int maxWaitMs);
};

// The runner of this platform: ShellOpen, and ExecuteAndWait with the given services, which must
// outlive it.
class TSystemRunner final : public TProcessRunner {
 public:
  explicit TSystemRunner(PlatformServices& services) : services_(services) {}
  void Open(const std::string& program, const std::string& parameters, int showMode) override;
  TProcessResult RunAndWait(const std::string& program, const std::string& parameters) override;
  bool WaitUntil(const std::function<bool()>& ready, int maxWaitMs) override;

 private:
  PlatformServices& services_;
};
