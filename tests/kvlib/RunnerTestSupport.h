// Shared pieces of the runner tests: the start error's text, the helper program beside the test
// program, and a fixture with a folder of its own, services that answer message boxes and keep their
// texts, and the system runner on them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeServices.h"
#include "KvDialogs.h"
#include "KvFileNames.h"
#include "KvWin.h"
#include "TestFiles.h"

inline const char kStartError[] = "Virhe ohjelmankäynnistyksessä";

// The helper (runner_helper) lies beside this test program.
inline std::string Helper() {
  return ProgramDirectory() + ORVANTI_RUNNER_HELPER_NAME;
}

class RunnerFixture : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Messages() const { return services_.Messages(); }

  TempFolder folder_;
  // Message boxes are answered OK; a test sets a pump or a closing query where it needs one.
  FakeServices services_;
  TSystemRunner runner_{services_};
};
