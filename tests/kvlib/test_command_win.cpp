// The command runner where Windows differs: batch files through the command interpreter that
// %COMSPEC% names, the environment without regard to the case of names, the executable's own path
// with backslashes and the settings file beside it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunnerTestSupport.h"

namespace {

using WindowsRunnerTest = RunnerFixture;

}  // namespace

TEST_F(WindowsRunnerTest, BatchFilesRunThroughTheCommandInterpreter) {
  ASSERT_FALSE(GetEnvironment("COMSPEC").empty());
  // The batch file records the arguments the command interpreter gives it, quotes as typed.
  const std::string record = Path("record");
  WriteBytes(Path("job.cmd"), "@echo off\r\n>\"" + record + "\" echo [%1][%2][%3]\r\n");
  struct Case {
    std::string line;
    const char* recorded;  // nullptr: the start error is expected
  };
  const Case cases[] = {
      {Path("job.cmd") + " a \"b  c\"", "[a][\"b  c\"][]\r\n"},
      {"START /MIN \"\" " + Path("Job.CMD") + " x", "[x][][]\r\n"},
      {Path("missing.cmd") + " x", nullptr},
  };
  for (bool withPump : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("line [" + c.line + "]" + (withPump ? " with a message pump" : ""));
      services_.pump = withPump ? std::function<void(int)>([](int) {}) : nullptr;
      services_.shown.clear();
      std::filesystem::remove(record);
      RunCommandAndWait(runner_, c.line);
      if (c.recorded != nullptr) {
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(ReadBytes(record), c.recorded);
      } else {
        // The interpreter starts and reports the missing file itself; the runner has nothing to
        // say, and nothing was recorded.
        EXPECT_TRUE(Messages().empty());
        EXPECT_FALSE(std::filesystem::exists(record));
      }
    }
  }

  // Without the variable there is no interpreter to start.
  EnvironmentGuard guard("COMSPEC");
  UnsetEnvironment("COMSPEC");
  services_.shown.clear();
  RunCommandAndWait(runner_, Path("job.cmd") + " a");
  EXPECT_EQ(Messages(), std::vector<std::string>{kStartError});
  EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(WindowsRunnerTest, ProgramEndingWithTheStillActiveCodeEndsTheWait) {
  // 259 is also the status the system reports for a process that still runs: the wait must go by
  // the process itself, or it would never end.
  for (bool withPump : {false, true}) {
    SCOPED_TRACE(withPump ? "with a message pump" : "without a message pump");
    services_.pump = withPump ? std::function<void(int)>([](int) {}) : nullptr;
    ExecuteAndWait(services_, Helper(), "exit 259");
    EXPECT_TRUE(Messages().empty());
  }
}

TEST(WindowsEnvironment, NamesWithoutRegardToCase) {
  EnvironmentGuard guard("Orvanti_Test_Variable");
  // A value in the ANSI code page, as the settings file and the command lines hold text.
  SetEnvironment("Orvanti_Test_Variable", "a b=c \xe4\xf6");
  for (const char* name : {"Orvanti_Test_Variable", "ORVANTI_TEST_VARIABLE", "orvanti_test_variable"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GetEnvironment(name), "a b=c \xe4\xf6");
  }
  UnsetEnvironment("Orvanti_Test_Variable");
  EXPECT_EQ(GetEnvironment("ORVANTI_TEST_VARIABLE"), "");
}

TEST(WindowsPaths, ProgramPathAndSettingsFileBesideIt) {
  const std::string path = ProgramPath();
  // A full path with a drive and backslashes, naming this test program.
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), ":\\") << path;
  EXPECT_EQ(path.find('/'), std::string::npos) << path;
  EXPECT_EQ(path.substr(path.size() - 21), "\\test_command_win.exe") << path;
  EXPECT_EQ(ProgramDirectory(), path.substr(0, path.size() - 20));
  EXPECT_EQ(DefaultIniFileName(), ProgramDirectory() + "test_command_win.ini");
}
