// The command runner where every platform behaves alike: a small helper program (runner_helper)
// started for real, with and without a window's message pump. What only one platform does is in
// test_command.cpp (POSIX) and test_command_win.cpp (Windows).
#include <chrono>
#include <string>
#include <vector>

#include "RunnerTestSupport.h"

namespace {

// A parameter word that stays one argument on every platform.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

using CommandRunnerTest = RunnerFixture;

}  // namespace

TEST_F(CommandRunnerTest, ExecuteAndWaitCases) {
  const std::string record = Path("record");
  const std::string missingFolder = Path("no-such-folder") + kPathSeparator + "prog";
  struct Case {
    const char* name;
    std::string program;
    std::string parameters;
    const char* recorded;  // nullptr: the start error is expected and nothing runs
  };
  const Case cases[] = {
      {"words as typed, quoted blanks kept", Helper(),
       "args " + Quoted(record) + " a  " + Quoted("b  c") + " d", "[a][b  c][d]"},
      {"no parameters", Helper(), "args " + Quoted(record), ""},
      {"no such program", "orvanti-no-such-program-7f3a", "args " + Quoted(record), nullptr},
      {"no such folder", missingFolder, "args " + Quoted(record), nullptr},
      {"no program word", "", "args " + Quoted(record), nullptr},
  };
  for (bool withPump : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withPump ? ", with a message pump" : ", without a message pump"));
      services_.pump = withPump ? std::function<void(int)>([](int) {}) : nullptr;
      services_.shown.clear();
      std::filesystem::remove(record);
      ExecuteAndWait(services_, c.program, c.parameters);
      if (c.recorded != nullptr) {
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(ReadBytes(record), c.recorded);
      } else {
        EXPECT_EQ(Messages(), std::vector<std::string>{kStartError});
        EXPECT_FALSE(std::filesystem::exists(record));
      }
    }
  }
}

TEST_F(CommandRunnerTest, ReturnsOnlyWhenTheProgramHasEnded) {
  // The program writes its file only after a while: the file is there on return.
  for (bool withPump : {false, true}) {
    SCOPED_TRACE(withPump ? "with a message pump" : "without a message pump");
    int calls = 0;
    if (withPump) {
      // This pump does not block; the runner itself must keep the wait from spinning.
      services_.pump = [&calls](int) { ++calls; };
    }
    const std::string out = Path(withPump ? "pumped" : "plain");
    ExecuteAndWait(services_, Helper(), "late 300 " + Quoted(out) + " done");
    EXPECT_EQ(ReadBytes(out), "done");
    EXPECT_TRUE(Messages().empty());
    if (withPump) {
      EXPECT_GT(calls, 0);
      EXPECT_LT(calls, 300);
    }
  }
}

TEST_F(CommandRunnerTest, ShutdownEndsTheWaitAndLeavesTheProgramRunning) {
  const std::string gate = Path("gate");
  const std::string out = Path("out");
  int calls = 0;
  services_.pump = [&calls](int) { ++calls; };
  // The application starts closing after the first round of messages.
  services_.closing = [&calls] { return calls > 0; };
  ExecuteAndWait(services_, Helper(), "gate " + Quoted(gate) + " " + Quoted(out) + " finished");
  // The program waits for the gate, so it has not written yet; once the gate opens it does.
  EXPECT_FALSE(std::filesystem::exists(out));
  WriteBytes(gate, "open");
  EXPECT_EQ(AwaitBytes(out), "finished");
}

TEST_F(CommandRunnerTest, ShellOpenStartsAProgramWithoutWaiting) {
  const std::string gate = Path("gate");
  const std::string out = Path("out");
  ShellOpen(Helper(), "gate " + Quoted(gate) + " " + Quoted(out) + " " + Quoted("a;b c"), 1);
  EXPECT_FALSE(std::filesystem::exists(out));
  WriteBytes(gate, "open");
  EXPECT_EQ(AwaitBytes(out), "a;b c");
  EXPECT_TRUE(Messages().empty());
}
