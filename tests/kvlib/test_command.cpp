// The command runner where POSIX has rules of its own: parameters split by the shell's quote rules
// and never given to a shell, exit statuses of signals, children reaped, the desktop's opener,
// batch files through the interpreter of the environment. What every platform does alike is in
// test_runner.cpp.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FakeServices.h"
#include "KvCommand.h"
#include "KvDialogs.h"
#include "KvWin.h"
#include "TestFiles.h"
#include "gtest/gtest.h"

namespace fs = std::filesystem;

namespace {

const char kStartError[] = "Virhe ohjelmankäynnistyksessä";
// The variable that names the command interpreter for batch files.
const char kInterpreter[] = "comspec";

void WriteScript(const fs::path& path, const std::string& text) {
  WriteBytes(path, text);
  chmod(path.c_str(), 0755);
}

// True when this process has no child left, running or finished but not reaped.
bool NoChildren() {
  int status = 0;
  return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

}  // namespace

TEST(SplitArguments, QuoteRules) {
  struct Case {
    const char* parameters;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"", {}},
      {" \t ", {}},
      {"a b", {"a", "b"}},
      {"  a  \t b  ", {"a", "b"}},
      // Single quotes keep everything, backslashes too.
      {"'a b' c", {"a b", "c"}},
      {"'a\\b\"c'", {"a\\b\"c"}},
      {"'it'\\''s'", {"it's"}},
      // Double quotes keep all but the escapes of \ " $ `.
      {"\"a b\"", {"a b"}},
      {"\"a\\\"b\\\\c\\$d\\`e\"", {"a\"b\\c$d`e"}},
      {"\"a\\nb\"", {"a\\nb"}},
      {"\"it's\"", {"it's"}},
      // Empty quotes are an empty argument.
      {"''", {""}},
      {"\"\"", {""}},
      {"a '' b", {"a", "", "b"}},
      // Quoted and plain pieces join into one word.
      {"a'b c'd\"e f\"", {"ab cde f"}},
      // A backslash outside quotes keeps the next character; at the very end it stays.
      {"a\\ b", {"a b"}},
      {"\\'x\\'", {"'x'"}},
      {"a\\", {"a\\"}},
      // Nothing is expanded or interpreted.
      {"$HOME ; | & > x `id` $(id) * ~", {"$HOME", ";", "|", "&", ">", "x", "`id`", "$(id)", "*", "~"}},
      {"-c 'for N in 1 2; do echo $N; done'", {"-c", "for N in 1 2; do echo $N; done"}},
      // An unclosed quote runs to the end.
      {"'abc def", {"abc def"}},
      {"\"abc", {"abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("parameters [") + c.parameters + "]");
    EXPECT_EQ(SplitArguments(c.parameters), c.args);
  }
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvanti-runner-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Messages() const { return services_.Messages(); }

  fs::path dir_;
  // Message boxes are answered OK; a test sets a pump or a closing query where it needs one.
  FakeServices services_;
  TSystemRunner runner_{services_};
};

TEST_F(RunnerTest, ParametersArriveAsSplitWithoutAShell) {
  const fs::path out = dir_ / "args";
  ExecuteAndWait(services_, "sh",
                 "-c 'for a; do printf \"[%s]\\n\" \"$a\"; done > " + out.string() +
                     "' sh 'a  b' \"c\\\"d\" e\\ f '$HOME' ';' '|' '' `x` $(y)");
  EXPECT_EQ(ReadBytes(out), "[a  b]\n[c\"d]\n[e f]\n[$HOME]\n[;]\n[|]\n[]\n[`x`]\n[$(y)]\n");

  // Shell characters in the parameters run nothing.
  const fs::path marker = dir_ / "injected";
  ExecuteAndWait(services_, "true", "x; touch " + marker.string() + " && touch " + marker.string());
  EXPECT_FALSE(fs::exists(marker));
}

// How the program ended and the last line of its error output, with and without a window; the
// error output still reaches this program's own.
TEST_F(RunnerTest, TellsTheExitStatusAndTheLastErrorLine) {
  struct Case {
    const char* name;
    std::string parameters;  // of sh
    int exitStatus;
    std::string lastLine;
  };
  const Case cases[] = {
      {"success, no error output", "-c 'exit 0'", 0, ""},
      {"curl's message and status", "-c 'echo \"curl: (6) Could not resolve host: yle.fi\" >&2; exit 6'", 6,
       "curl: (6) Could not resolve host: yle.fi"},
      {"the last non-empty line counts", "-c 'printf \"first\\nsecond\\r\\n\\n\" >&2; exit 3'", 3, "second"},
      {"a last line without a line end", "-c 'printf \"a\\nb\" >&2; exit 1'", 1, "b"},
      {"standard output is not error output", "-c 'echo out; exit 2'", 2, ""},
      {"ended by a signal", "-c 'echo dying >&2; kill -9 $$'", 128 + 9, "dying"},
      // The program left running keeps the error output open; it is not waited for.
      {"a background program keeps the pipe open",
       "-c 'sleep 30 & echo $! > " + (dir_ / "background").string() + "; echo last >&2; exit 4'", 4, "last"},
  };
  for (bool withPump : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withPump ? ", with a message pump" : ""));
      services_.pump = withPump ? std::function<void(int)>([](int) {}) : nullptr;
      // Standard error into a file for the run, to see what reaches it.
      const fs::path copy = dir_ / "stderr";
      std::fflush(stderr);
      const int saved = dup(2);
      const int file = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(file, 2);
      close(file);
      const TProcessResult r = ExecuteAndWait(services_, "sh", c.parameters);
      dup2(saved, 2);
      close(saved);
      EXPECT_TRUE(r.Started);
      EXPECT_EQ(r.ExitStatus, c.exitStatus);
      EXPECT_EQ(r.LastErrorLine, c.lastLine);
      EXPECT_EQ(r.Succeeded(), c.exitStatus == 0);
      if (!c.lastLine.empty()) {
        EXPECT_NE(ReadBytes(copy).find(c.lastLine), std::string::npos) << ReadBytes(copy);
      }
      const fs::path background = dir_ / "background";
      if (fs::exists(background)) {
        const pid_t pid = std::stoi(ReadBytes(background));
        EXPECT_EQ(kill(pid, 0), 0) << "returned only after the background program had ended";
        kill(pid, SIGKILL);
        fs::remove(background);
      }
    }
  }
  EXPECT_TRUE(Messages().empty());
  // A program that cannot start.
  const TProcessResult none = ExecuteAndWait(services_, "orvanti-no-such-program-7f3a", "");
  EXPECT_FALSE(none.Started);
  EXPECT_FALSE(none.Succeeded());
}

// A program waited for leaves no child behind, whether it ended or could not start (a folder is no
// program), with and without a message pump. The pump is where the wait blocks here: it is given
// time to wait for a message.
TEST_F(RunnerTest, NoChildIsLeftBehind) {
  struct Case {
    const char* name;
    std::string program;
    std::string parameters;
    bool starts;
  };
  const Case cases[] = {
      {"a program that ends after a while", "sh", "-c 'sleep 0.2'", true},
      {"no such program", "orvanti-no-such-program-7f3a", "a b", false},
      {"no such folder", "/nonexistent/folder/prog", "", false},
      {"no program word", "", "x", false},
      {"a folder", dir_.string(), "", false},
  };
  for (bool withPump : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withPump ? ", with a message pump" : ""));
      services_.pump =
          withPump ? std::function<void(int)>([](int maxWaitMs) { EXPECT_GT(maxWaitMs, 0); }) : nullptr;
      services_.shown.clear();
      const TProcessResult r = ExecuteAndWait(services_, c.program, c.parameters);
      EXPECT_EQ(r.Started, c.starts);
      EXPECT_EQ(Messages(), c.starts ? std::vector<std::string>{} : std::vector<std::string>{kStartError});
      EXPECT_TRUE(NoChildren());
    }
  }
}

TEST_F(RunnerTest, RunCommandAndWaitTakesTheSplitLine) {
  EnvironmentGuard interpreterGuard(kInterpreter);
  // A stand-in command interpreter that records what it was given.
  const fs::path interpreter = dir_ / "interpreter";
  const fs::path record = dir_ / "record";
  WriteScript(interpreter, "#!/bin/sh\nprintf '[%s]' \"$@\" > " + record.string() + "\n");
  setenv(kInterpreter, interpreter.c_str(), 1);

  struct Case {
    std::string line;
    std::string recorded;  // empty: the start error is expected instead
  };
  const Case cases[] = {
      {"START /MIN \"title\" sh -c 'printf \"[%s]\" \"$1\" > " + record.string() + "' sh 'x  y'", "[x  y]"},
      {"job.CMD a  \"b c\"", "[/C][job.CMD][a][b c]"},
      {"START /MIN \"\"", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    services_.shown.clear();
    fs::remove(record);
    RunCommandAndWait(runner_, c.line);
    if (c.recorded.empty()) {
      EXPECT_EQ(Messages(), std::vector<std::string>{kStartError});
      EXPECT_FALSE(fs::exists(record));
    } else {
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(ReadBytes(record), c.recorded);
    }
  }

  // A batch file while no interpreter is known cannot start.
  unsetenv(kInterpreter);
  services_.shown.clear();
  RunCommandAndWait(runner_, "job.bat");
  EXPECT_EQ(Messages(), std::vector<std::string>{kStartError});
}

TEST_F(RunnerTest, ShellOpenHandsAddressesAndDocumentsToTheDesktop) {
  EnvironmentGuard path("PATH");
  // A stand-in for the desktop's opener: records its one argument.
  const fs::path bin = dir_ / "bin";
  fs::create_directory(bin);
  const fs::path opened = dir_ / "opened";
  WriteScript(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > " + opened.string() +
                                    ".tmp && mv " + opened.string() + ".tmp " + opened.string() + "\n");
  setenv("PATH", (bin.string() + ":" + getenv("PATH")).c_str(), 1);
  const fs::path document = dir_ / "notes.txt";
  WriteBytes(document, "x");
  const fs::path marker = dir_ / "injected";

  const std::vector<std::string> targets = {
      "https://www.example.fi/day-ahead?area=FI&x=1",
      "https://example.invalid/a b;$(touch " + marker.string() + ")'\"`touch " + marker.string() + "`",
      document.string(),
      dir_.string(),
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE("target [" + target + "]");
    fs::remove(opened);
    ShellOpen(target, "ignored parameters", 1);
    EXPECT_TRUE(NoChildren());
    EXPECT_EQ(AwaitBytes(opened), "1|" + target);
  }
  EXPECT_FALSE(fs::exists(marker));

  // The command-prompt form that opens a web page.
  fs::remove(opened);
  RunCommand(runner_, "start /min \"\" https://www.example.fi/", 1);
  EXPECT_EQ(AwaitBytes(opened), "1|https://www.example.fi/");
}

TEST_F(RunnerTest, ShellOpenFindsAProgramInTheCurrentFolder) {
  // An executable named without a folder, as a command line names it.
  const fs::path local = dir_ / "local-tool";
  const fs::path ran = dir_ / "ran";
  WriteScript(local, "#!/bin/sh\nprintf '%s' \"$1\" > " + ran.string() + ".tmp && mv " + ran.string() +
                         ".tmp " + ran.string() + "\n");
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  ShellOpen("local-tool", "'x y'", 1);
  fs::current_path(previous);
  EXPECT_EQ(AwaitBytes(ran), "x y");
}

TEST(GetEnvironment, ReadsTheVariable) {
  EnvironmentGuard guard("ORVANTI_TEST_VARIABLE");
  setenv("ORVANTI_TEST_VARIABLE", "a b=c", 1);
  EXPECT_EQ(GetEnvironment("ORVANTI_TEST_VARIABLE"), "a b=c");
  unsetenv("ORVANTI_TEST_VARIABLE");
  EXPECT_EQ(GetEnvironment("ORVANTI_TEST_VARIABLE"), "");
}
