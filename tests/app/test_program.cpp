// The program started as a user or the desktop would start it: without a display, from its
// desktop entry, ended from outside, closed by --close.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "KvWin.h"

extern char** environ;

namespace {

// Starts the program with the environment changed as given; its standard error goes to errFile.
pid_t StartProgram(const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, const char*>>& env, const std::string& errFile) {
  // The child takes this process's environment, changed for the spawn only.
  std::vector<std::unique_ptr<EnvironmentGuard>> saved;
  for (const auto& [name, value] : env) {
    saved.push_back(std::make_unique<EnvironmentGuard>(name));
    if (value)
      SetEnvironment(name, value);
    else
      UnsetEnvironment(name);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(error, 0);
  return error == 0 ? pid : -1;
}

int WaitExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Program, WithoutADisplayItSaysSoInOneLineAndPointsToTheBatchMode) {
  WorkFolder folder;
  const std::string config = folder.Path("config");
  const pid_t pid = StartProgram({ORVANTI_EXE},
                                 {{"DISPLAY", nullptr},
                                  {"WAYLAND_DISPLAY", nullptr},
                                  {"QT_QPA_PLATFORM", nullptr},
                                  {"XDG_CONFIG_HOME", config.c_str()}},
                                 folder.Path("stderr"));
  ASSERT_GT(pid, 0);
  EXPECT_NE(WaitExit(pid), 0);
  const std::string err = ReadBytes(folder.Path("stderr"));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("orvanti BASENAME -"), std::string::npos) << err;
  // Nothing was started: no settings were written.
  EXPECT_FALSE(std::filesystem::exists(config));
}

TEST(Program, FromTheDesktopEntryItKeepsItsPagesInADataFolderOfItsOwn) {
  WorkFolder folder;
  const std::string config = folder.Path("config");
  const std::string data = folder.Path("data");
  std::filesystem::create_directories(config + "/orvanti");
  // The fetch command tells where it ran; the first tick asks for it, as there are no pages.
  const std::string script = folder.Path("where.sh");
  WriteBytes(script, "#!/bin/sh\npwd > '" + folder.Path("where") + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  Settings s;
  s.hakukomento = script;
  s.hakukomentoQ = script;
  WriteBytes(config + "/orvanti/orvanti.ini", SettingsText(s));

  const pid_t pid = StartProgram({ORVANTI_EXE, "--data-dir"},
                                 {{"QT_QPA_PLATFORM", "offscreen"},
                                  {"XDG_CONFIG_HOME", config.c_str()},
                                  {"XDG_DATA_HOME", data.c_str()}},
                                 folder.Path("stderr"));
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(folder.Path("where")) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(pid, SIGTERM);
  WaitExit(pid);
  EXPECT_TRUE(std::filesystem::is_directory(data + "/orvanti"));
  EXPECT_EQ(ReadBytes(folder.Path("where")), std::filesystem::canonical(data + "/orvanti").string() + "\n")
      << ReadBytes(folder.Path("stderr"));
}

// Waits at most the given time for the program to end; -1 (after killing it) when it did not.
int WaitExitWithin(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST(Program, EndedFromOutsideItClosesAsAnAllowedCloseAndKeepsItsPlace) {
  struct Case {
    int signal;
    bool duringFetch;
  };
  // A logout, kill, Ctrl+C in the terminal, and kill while the fetch command runs: the fetch is
  // left to finish on its own.
  const Case cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGINT, false}, {SIGTERM, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << strsignal(c.signal) << (c.duringFetch ? " during the fetch" : ""));
    WorkFolder folder;
    const std::string config = folder.Path("config");
    std::filesystem::create_directories(config + "/orvanti");
    // The first tick fetches, as there are no pages: the window is up and its loop runs. During the
    // fetch the command waits for a gate that the test opens once the program has ended (at most a
    // minute, so that a failed test leaves no command behind).
    const std::string script = folder.Path("fetch.sh");
    const std::string gate = folder.Path("gate");
    const std::string waitForGate =
        "i=0; while [ ! -e '" + gate + "' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n";
    WriteBytes(script, "#!/bin/sh\ntouch '" + folder.Path("started") + "'\n" +
                           (c.duringFetch ? waitForGate : "") + "touch '" + folder.Path("finished") + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Settings s;
    s.hakukomento = script;
    s.hakukomentoQ = script;
    const std::string ini = config + "/orvanti/orvanti.ini";
    WriteBytes(ini, SettingsText(s));

    const pid_t pid =
        StartProgram({ORVANTI_EXE}, {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", config.c_str()}},
                     folder.Path("stderr"));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForFile(folder.Path(c.duringFetch ? "started" : "finished")));
    kill(pid, c.signal);
    EXPECT_EQ(WaitExitWithin(pid, std::chrono::seconds(20)), 0) << ReadBytes(folder.Path("stderr"));
    if (c.duringFetch) {
      // The program did not wait for its fetch, which goes on once the gate opens.
      EXPECT_FALSE(std::filesystem::exists(folder.Path("finished")));
      WriteBytes(gate, "");
      EXPECT_TRUE(WaitForFile(folder.Path("finished")));
    }
    // The placement went to the settings, and nothing else was left beside them.
    EXPECT_NE(ReadBytes(ini).find("\r\nPaikka="), std::string::npos) << ReadBytes(ini);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(config + "/orvanti"))
      files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"orvanti.ini"});
  }
}

// A window of its own settings folder under folder, up once its first fetch (the fetch command
// only leaves a mark) has run; its settings hold no placement yet.
struct RunningWindow {
  std::string config;
  std::string ini;
  pid_t pid = -1;
};

RunningWindow StartWindow(const WorkFolder& folder, const std::string& name) {
  RunningWindow w;
  w.config = folder.Path(name + "-config");
  std::filesystem::create_directories(w.config + "/orvanti");
  const std::string script = folder.Path(name + "-fetch.sh");
  WriteBytes(script, "#!/bin/sh\ntouch '" + folder.Path(name + "-fetched") + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  Settings s;
  s.hakukomento = script;
  s.hakukomentoQ = script;
  w.ini = w.config + "/orvanti/orvanti.ini";
  WriteBytes(w.ini, SettingsText(s));
  w.pid =
      StartProgram({ORVANTI_EXE}, {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", w.config.c_str()}},
                   folder.Path(name + "-stderr"));
  EXPECT_TRUE(WaitForFile(folder.Path(name + "-fetched")));
  return w;
}

// orvanti --close with the settings folder config; its status, and its error output in err.
int RunClose(const WorkFolder& folder, const std::string& config, std::string& err) {
  const pid_t pid = StartProgram({ORVANTI_EXE, "--close"},
                                 {{"DISPLAY", nullptr},
                                  {"WAYLAND_DISPLAY", nullptr},
                                  {"QT_QPA_PLATFORM", nullptr},
                                  {"XDG_CONFIG_HOME", config.c_str()}},
                                 folder.Path("close-stderr"));
  const int status = WaitExitWithin(pid, std::chrono::seconds(30));
  err = ReadBytes(folder.Path("close-stderr"));
  return status;
}

bool Running(pid_t pid) {
  return waitpid(pid, nullptr, WNOHANG) == 0;
}

// --close, as the installer and scripts use it: the window of its settings file closes as the
// menu's "Sulje" closes it (its place saved, status 0) and is gone when --close ends with 0, with
// nothing on the error output and no display needed; the window of another settings file goes on.
// With no window running it ends with 0 at once and writes no settings.
TEST(Program, CloseEndsTheWindowOfItsSettingsFileAsSuljeDoes) {
  WorkFolder folder;
  std::string err;
  const std::string unused = folder.Path("unused-config");
  EXPECT_EQ(RunClose(folder, unused, err), 0);
  EXPECT_EQ(err, "");
  EXPECT_FALSE(std::filesystem::exists(unused));

  const RunningWindow closed = StartWindow(folder, "closed");
  const RunningWindow other = StartWindow(folder, "other");
  ASSERT_TRUE(Running(closed.pid) && Running(other.pid));
  ASSERT_EQ(ReadBytes(closed.ini).find("Paikka="), std::string::npos);
  {
    // The window's save waits for this (another program's save, for up to two seconds): --close
    // must wait for the window beyond its answer.
    TProcessLock saving(FileLockKey(closed.ini));
    ASSERT_TRUE(saving.TryAcquire());
    EXPECT_EQ(RunClose(folder, closed.config, err), 0) << err;
  }
  EXPECT_EQ(err, "");
  // Gone by then: its place was saved (read before waiting for the process, which has ended or
  // ends at once, its lock let go as its last step).
  EXPECT_NE(ReadBytes(closed.ini).find("\r\nPaikka="), std::string::npos) << ReadBytes(closed.ini);
  EXPECT_EQ(WaitExitWithin(closed.pid, std::chrono::seconds(2)), 0)
      << ReadBytes(folder.Path("closed-stderr"));
  EXPECT_TRUE(Running(other.pid));
  // Once more for the same settings file: none runs now.
  EXPECT_EQ(RunClose(folder, closed.config, err), 0) << err;

  EXPECT_EQ(RunClose(folder, other.config, err), 0) << err;
  EXPECT_EQ(WaitExitWithin(other.pid, std::chrono::seconds(2)), 0);
}

// A window that does not answer (its process stopped): --close gives up after its time with one
// line on the error output and a status other than 0; it never says the window closed.
TEST(Program, CloseOfAWindowThatDoesNotAnswerFailsWithOneLine) {
  WorkFolder folder;
  const RunningWindow stopped = StartWindow(folder, "stopped");
  ASSERT_TRUE(Running(stopped.pid));
  kill(stopped.pid, SIGSTOP);
  std::string err;
  const int status = RunClose(folder, stopped.config, err);
  kill(stopped.pid, SIGCONT);
  EXPECT_NE(status, 0);
  EXPECT_NE(status, -1) << "--close did not end";
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(
      err.rfind("orvanti: the Orvanti window of the settings file " + stopped.ini + " did not close within",
                0),
      0u)
      << err;
  kill(stopped.pid, SIGKILL);
  WaitExit(stopped.pid);
}

}  // namespace
