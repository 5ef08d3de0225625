// Shared pieces of the runner tests: the start error's text, the helper program beside the test
// program, and a fixture that answers message boxes, keeps their texts and gives a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvDialogs.h"
#include "KvFiles.h"
#include "KvWin.h"
#include "TestFiles.h"

inline const char kStartError[] = "Virhe ohjelmankäynnistyksessä";

// The helper (runner_helper) lies beside this test program.
inline std::string Helper() {
  return ProgramDirectory() + ORVANTI_RUNNER_HELPER_NAME;
}

class RunnerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxHandler([this](const std::string&, const std::string& message, int) {
      messages_.push_back(message);
      return kIdOk;
    });
  }
  void TearDown() override {
    SetMessagePump(nullptr);
    SetShutdownQuery(nullptr);
    SetMessageBoxHandler(nullptr);
  }

  std::string Path(const std::string& name) const { return folder_.Path(name); }

  TempFolder folder_;
  std::vector<std::string> messages_;
};
