// The system runner: the OS seam's program start, with the start error told to the user.
#include "KvWin.h"

#include <functional>
#include <string>

#include "KvDialogs.h"

namespace {

const char kStartError[] = "Virhe ohjelmankäynnistyksessä";

}  // namespace

// The message is shown only when the start failed. The result goes back unchanged either way, so a
// caller must still check Started before relying on ExitStatus.
TProcessResult ExecuteAndWait(PlatformServices& services, const std::string& program,
                              const std::string& parameters) {
  const TProcessResult result = StartAndWait(services, program, parameters);
  if (!result.Started) ShowInfo(services, "", kStartError, kMbOk);
  return result;
}

void TSystemRunner::Open(const std::string& program, const std::string& parameters, int showMode) {
  ShellOpen(program, parameters, showMode);
}

TProcessResult TSystemRunner::RunAndWait(const std::string& program, const std::string& parameters) {
  return ExecuteAndWait(services_, program, parameters);
}

// The leading :: picks the free function; a plain WaitUntil would find this member, which hides it
// and takes no services.
bool TSystemRunner::WaitUntil(const std::function<bool()>& ready, int maxWaitMs) {
  return ::WaitUntil(services_, ready, maxWaitMs);
}

// The base holds no services, so it waits with those of ConsoleServices().
bool TProcessRunner::WaitUntil(const std::function<bool()>& ready, int maxWaitMs) {
  return ::WaitUntil(ConsoleServices(), ready, maxWaitMs);
}
