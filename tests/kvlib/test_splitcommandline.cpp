// Splitting a command line into program, parameters and show mode: one table, run on every
// platform (the splitting is the same text rule everywhere).
#include <gtest/gtest.h>

#include <string>

#include "KvCommand.h"
#include "TestFiles.h"

namespace {

// The command interpreter's variable, named in lower case (Windows reads names in any case).
const char kInterpreter[] = "comspec";

TEST(SplitCommandLine, Cases) {
  EnvironmentGuard interpreterGuard(kInterpreter);
  SetEnvironment(kInterpreter, "C:\\Windows\\system32\\cmd.exe");
  struct Case {
    const char* line;
    const char* program;
    const char* parameters;
    int showMode;  // the caller passes 1
  };
  const Case cases[] = {
      // Program and parameters as typed; blanks between the parameters kept, not before them.
      {"curl -o page.html http://x/a", "curl", "-o page.html http://x/a", 1},
      {"prog   a    b\t c", "prog", "a    b\t c", 1},
      {"  \t prog a", "prog", "a", 1},
      {"prog", "prog", "", 1},
      {"prog\ta", "prog", "a", 1},
      // START in any letter case, /MIN and quoted words, in any number and order, before the program.
      {"start https://www.example.fi/", "https://www.example.fi/", "", 1},
      {"START /MIN \"\" https://x", "https://x", "", 0},
      {"sTaRt \"\" /min https://x", "https://x", "", 0},
      {"/Min start start https://x", "https://x", "", 0},
      {"\"title\" prog a", "prog", "a", 1},
      {"'title' prog a", "prog", "a", 1},
      {"\" prog a", "prog", "a", 1},
      {"' prog a", "prog", "a", 1},
      {"\"two words\" prog", "\"two", "words\" prog", 1},
      // After the program they are ordinary parameters.
      {"prog START /MIN \"x\"", "prog", "START /MIN \"x\"", 1},
      // A quoted program path with a blank is split at the blank.
      {"\"C:\\Program Files\\curl.exe\" -o x", "\"C:\\Program", "Files\\curl.exe\" -o x", 1},
      {"\"/opt/my tools/curl\" -s", "\"/opt/my", "tools/curl\" -s", 1},
      // A quote at one end only does not drop a word.
      {"\"half prog", "\"half", "prog", 1},
      // Batch files run through the command interpreter.
      {"run.BAT a  b", "C:\\Windows\\system32\\cmd.exe", "/C run.BAT a  b", 1},
      {"START job.cmd x", "C:\\Windows\\system32\\cmd.exe", "/C job.cmd x", 1},
      {"START job.Cmd a  b", "C:\\Windows\\system32\\cmd.exe", "/C job.Cmd a  b", 1},
      {"tools.v2\\Job.Cmd", "C:\\Windows\\system32\\cmd.exe", "/C tools.v2\\Job.Cmd ", 1},
      // Other extensions, even ones beginning with those letters, start directly.
      {"run.bash a", "run.bash", "a", 1},
      {"run.cmdx a", "run.cmdx", "a", 1},
      {"run.bat.exe a", "run.bat.exe", "a", 1},
      // No program word at all: the splitting ends with an empty program.
      {"", "", "", 1},
      {"   \t  ", "", "", 1},
      {"START /MIN \"\" ''", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line [") + c.line + "]");
    std::string program = "old";
    std::string parameters = "old";
    int showMode = 1;
    SplitCommandLine(c.line, program, parameters, showMode);
    EXPECT_EQ(program, c.program);
    EXPECT_EQ(parameters, c.parameters);
    EXPECT_EQ(showMode, c.showMode);
  }
}

TEST(SplitCommandLine, BatchFileWithoutInterpreterGivesEmptyProgram) {
  EnvironmentGuard interpreterGuard(kInterpreter);
  UnsetEnvironment(kInterpreter);
  std::string program;
  std::string parameters;
  int showMode = 2;
  SplitCommandLine("fetch.bat now", program, parameters, showMode);
  EXPECT_EQ(program, "");
  EXPECT_EQ(parameters, "/C fetch.bat now");
  EXPECT_EQ(showMode, 2);
}

}  // namespace
