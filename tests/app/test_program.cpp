// The program started as a user or the desktop would start it: without a display, from its
// desktop entry, ended from outside.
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

}  // namespace
