// Locks between processes: their names, the keys of files, a lock held by another process and let
// go by its end, and two processes saving one settings file at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "KvFileNames.h"
#include "KvIniFile.h"
#include "KvStrNum.h"
#include "KvWin.h"
#include "LockHelperRun.h"
#include "TestFiles.h"

namespace {

TEST(ProcessLock, NamesAreStableAndKeysFollowLinks) {
  const std::string name = ProcessLockName("a key");
  EXPECT_EQ(name.size(), 24u);
  EXPECT_EQ(name.rfind("orvanti-", 0), 0u);
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 8), std::string::npos) << name;
  EXPECT_EQ(ProcessLockName("a key"), name);
  EXPECT_NE(ProcessLockName("a kez"), name);

  TempFolder folder;
  WriteBytes(folder.Path("orvanti.ini"), "");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  EXPECT_EQ(FileLockKey("orvanti.ini"), FileLockKey(folder.Path("orvanti.ini")));
  std::filesystem::current_path(previous);
  // A path through another folder and back names the same file.
  std::filesystem::create_directory(folder.Path("sub"));
  EXPECT_EQ(FileLockKey(folder.Path("sub/../orvanti.ini")), FileLockKey(folder.Path("orvanti.ini")));
  EXPECT_NE(FileLockKey(folder.Path("other.ini")), FileLockKey(folder.Path("orvanti.ini")));
}

// A settings file reached through a link is locked as the file it leads to. Where no link can be
// made (Windows without the right to make one) the test says it was skipped.
TEST(ProcessLock, KeysFollowSymbolicLinks) {
  if (!SymbolicLinksWork()) GTEST_SKIP() << "no symbolic links can be made here";
  TempFolder folder;
  WriteBytes(folder.Path("orvanti.ini"), "");
  std::filesystem::create_symlink(folder.Path("orvanti.ini"), folder.Path("link.ini"));
  EXPECT_EQ(FileLockKey(folder.Path("link.ini")), FileLockKey(folder.Path("orvanti.ini")));
}

TEST(ProcessLock, AnotherProcessHoldsTheLockUntilItEnds) {
  TempFolder folder;
  const std::string key = "lock test " + folder.Path();
  TProcessResult held;
  std::thread holder([&] { held = RunLockHelper({"hold", key, folder.Path("ready"), folder.Path("go")}); });
  ASSERT_TRUE(WaitForFile(folder.Path("ready")));
  TProcessLock lock(key);
  EXPECT_FALSE(lock.TryAcquire());
  // A bounded wait gives up while the other holds it.
  EXPECT_FALSE(lock.Acquire(100));
  WriteBytes(folder.Path("go"), "");
  holder.join();
  EXPECT_TRUE(held.Succeeded()) << held.ExitStatus;
  // The holder ended without letting go: its end did.
  EXPECT_TRUE(lock.Acquire(5000));
  // Held now: another process cannot take it.
  TempFolder other;
  const TProcessResult refused = RunLockHelper({"hold", key, other.Path("ready"), other.Path("go")});
  EXPECT_EQ(refused.ExitStatus, 3);
  lock.Release();
}

// Three programs taking one lock in turn, round after round, as quickly as they can: never two at
// once (each round counts one up in a file under the lock), also while the lock is let go and
// taken again in the same moment.
TEST(ProcessLock, ProcessesTakingTurnsNeverHoldItTogether) {
  constexpr int kPrograms = 3;
  constexpr int kRounds = 300;
  TempFolder folder;
  const std::string key = "turns " + folder.Path();
  const std::string file = folder.Path("count");
  WriteBytes(file, "0");
  std::vector<TProcessResult> results(kPrograms);
  std::vector<std::thread> programs;
  for (TProcessResult& result : results) {
    programs.emplace_back([&] { result = RunLockHelper({"count", key, file, IntToText(kRounds)}); });
  }
  for (std::thread& program : programs) program.join();
  for (const TProcessResult& result : results) EXPECT_TRUE(result.Succeeded()) << result.ExitStatus;
  EXPECT_EQ(ReadBytes(file), IntToText(kPrograms * kRounds));
}

// Two programs saving the same settings file at once (a window saving its place while a batch run
// writes a missing key): every save reads what the other saved before it, none is lost, the file
// is always one whole save (a third program reads it meanwhile), and no temporary file is left.
// This process opens no file while the three run: on Windows a program started meanwhile would
// inherit the open file and keep it from being replaced.
TEST(ProcessLock, TwoProcessesSavingOneSettingsFileLoseNothing) {
  constexpr int kRounds = 60;
  TempFolder folder;
  const std::string file = folder.Path("orvanti.ini");
  WriteBytes(file, "[Orvanti]\r\nA=0\r\nB=0\r\n");
  TProcessResult a, b, reader;
  std::thread saverA([&] { a = RunLockHelper({"save", file, "A", IntToText(kRounds)}); });
  std::thread saverB([&] { b = RunLockHelper({"save", file, "B", IntToText(kRounds)}); });
  std::thread reading([&] { reader = RunLockHelper({"read", file, "200"}); });
  saverA.join();
  saverB.join();
  reading.join();
  EXPECT_TRUE(a.Succeeded()) << a.ExitStatus << " " << a.LastErrorLine;
  EXPECT_TRUE(b.Succeeded()) << b.ExitStatus << " " << b.LastErrorLine;
  EXPECT_TRUE(reader.Succeeded()) << reader.ExitStatus << " " << reader.LastErrorLine;
  std::string countA, countB;
  TIniFile store;
  EXPECT_TRUE(store.ReadSetting("Orvanti", "A", "", countA, file));
  EXPECT_TRUE(store.ReadSetting("Orvanti", "B", "", countB, file));
  EXPECT_EQ(countA, IntToText(kRounds));
  EXPECT_EQ(countB, IntToText(kRounds));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"orvanti.ini"});
}

}  // namespace
