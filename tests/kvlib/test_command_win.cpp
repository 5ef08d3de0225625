// The command runner where Windows differs: batch files through the command interpreter that
// %COMSPEC% names, the environment without regard to the case of names, the executable's own path
// with backslashes and the settings file beside it.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KvCommand.h"
#include "KvFileNames.h"
#include "KvIniFile.h"
#include "KvTextFiles.h"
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

// The exit status and the last line of the error output, from the program itself and from a
// program that the command interpreter started.
TEST_F(WindowsRunnerTest, TellsTheExitStatusAndTheLastErrorLine) {
  struct Case {
    const char* name;
    std::string line;
    int status;
    const char* lastLine;
  };
  const Case cases[] = {
      {"lines on the error output", Helper() + " fail 3 first \"curl: (6) Could not resolve host\"", 3,
       "curl: (6) Could not resolve host"},
      {"success, no error output", Helper() + " fail 0", 0, ""},
      {"empty lines after the last one", Helper() + " fail 2 last \"\" \"\"", 2, "last"},
      {"through the command interpreter", "cmd /c " + Helper() + " fail 7 \"curl: (7) Failed to connect\"", 7,
       "curl: (7) Failed to connect"},
  };
  for (bool withPump : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withPump ? ", with a message pump" : ""));
      services_.pump = withPump ? std::function<void(int)>([](int) {}) : nullptr;
      const TProcessResult result = RunCommandAndWait(runner_, c.line);
      EXPECT_TRUE(result.Started);
      EXPECT_EQ(result.ExitStatus, c.status);
      EXPECT_EQ(result.LastErrorLine, c.lastLine);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

// A command runs without a console window and without taking the focus: a window program would be
// shown minimised and not activated.
TEST_F(WindowsRunnerTest, ProgramsStartWithoutAWindowOverTheUsersWork) {
  const std::string record = Path("window");
  // SW_SHOWMINNOACTIVE
  const std::string minimisedNotActivated = "show=7";
  RunCommandAndWait(runner_, Helper() + " window \"" + record + "\"");
  EXPECT_EQ(ReadBytes(record), minimisedNotActivated + " console=0");
  // A program that the command interpreter starts shares its console, which has no window either.
  std::filesystem::remove(record);
  RunCommandAndWait(runner_, "cmd /c " + Helper() + " window \"" + record + "\"");
  const std::string started = ReadBytes(record);
  EXPECT_EQ(started.substr(started.find(' ') + 1), "console=0") << started;
  EXPECT_TRUE(Messages().empty());
}

TEST(WindowsEnvironment, NamesWithoutRegardToCase) {
  EnvironmentGuard guard("Orvanti_Test_Variable");
  // A value beyond the ANSI code page, set by the wide call; the program keeps it as UTF-8.
  _wputenv_s(L"Orvanti_Test_Variable", L"a b=c \u00e4\u00f6 \u03a9 \U0001F50C");
  for (const char* name : {"Orvanti_Test_Variable", "ORVANTI_TEST_VARIABLE", "orvanti_test_variable"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GetEnvironment(name), "a b=c äö Ω 🔌");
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

// File names are UTF-8 for the program, whatever the ANSI code page; a name that is no UTF-8 (from
// an older settings file) is read in the ANSI code page.
TEST_F(WindowsRunnerTest, FileNamesBeyondTheAnsiCodePage) {
  const std::filesystem::path folder = std::filesystem::path(Path("")) / L"Jyv\u00e4skyl\u00e4-\u03a9mega";
  std::filesystem::create_directories(folder);
  const std::string folderText = Path("") + "Jyväskylä-Ωmega" + kPathSeparator;
  const std::string emojiName = folderText + "hinnat⚡.html";
  ASSERT_TRUE(WriteFileBytes(emojiName, "emoji"));
  EXPECT_TRUE(std::filesystem::exists(folder / L"hinnat\u26a1.html"));
  EXPECT_TRUE(FileExists(emojiName));
  std::string bytes;
  EXPECT_EQ(ReadFileBytes(emojiName, bytes), TReadStatus::Read);
  EXPECT_EQ(bytes, "emoji");
  // The same file by its UTF-8 name and, in the ANSI code page, by its Windows-1252 one (a whole
  // name in one code page or the other, as a settings file holds it).
  WriteBytes(Path("plain.txt"), "latin");
  std::filesystem::copy_file(Path("plain.txt"), std::filesystem::path(Path("")) / L"\u00e4.txt");
  for (const char* name : {"ä.txt", "\xe4.txt"}) {
    SCOPED_TRACE(name[0] == '\xe4' ? "Windows-1252" : "UTF-8");
    bytes.clear();
    // Not Path(name): the test's own path conversion would read the name in the ANSI code page.
    EXPECT_EQ(ReadFileBytes(Path("") + name, bytes), TReadStatus::Read);
    EXPECT_EQ(bytes, "latin");
  }
  EXPECT_FALSE(FileExists(folderText + "hinnat?.html"));
}
