// What the tests of the locks between processes share: the helper program (lock_helper, beside the
// test program) that holds a lock, takes turns on one or saves a settings file in a process of its
// own, run to its end.
#pragma once

#include <string>
#include <vector>

#include "KvFileNames.h"
#include "KvWin.h"

inline std::string LockHelper() {
  return ProgramDirectory() + ORVANTI_LOCK_HELPER_NAME;
}

// Runs the helper with these arguments and waits for its end. The arguments hold no quote: double
// quotes keep them whole on every platform.
inline TProcessResult RunLockHelper(const std::vector<std::string>& args) {
  std::string parameters;
  for (const std::string& a : args) parameters += (parameters.empty() ? "\"" : " \"") + a + "\"";
  return ExecuteAndWait(ConsoleServices(), LockHelper(), parameters);
}
