// Where the locks between processes live on POSIX: a folder only this user can enter, never one
// that is there but not private (a link, a file, open to others, another user's), which is passed
// over with one line on the error output while the lock still keeps out every other process; and
// lock files that do not pile up, one name per key, removed as the lock is let go.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "KvFileNames.h"
#include "KvWin.h"
#include "LockHelperRun.h"
#include "TestFiles.h"

namespace {

int ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The three places a lock may go, all inside one temporary folder: the runtime folder, the shared
// temporary folder ($TMPDIR) and the cache folder, set in the environment of this process (and so
// of the helpers it starts) and put back afterwards.
class LockFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value != nullptr, value != nullptr ? value : ""});
    }
    std::filesystem::create_directory(root_.Path("tmp"));
    SetEnvironment("TMPDIR", root_.Path("tmp"));
    SetEnvironment("XDG_CACHE_HOME", root_.Path("cache"));
    UnsetEnvironment("XDG_RUNTIME_DIR");
  }
  void TearDown() override {
    for (const Saved& s : saved_) {
      if (s.set) {
        SetEnvironment(s.name, s.value);
      } else {
        UnsetEnvironment(s.name);
      }
    }
  }

  std::string Runtime() const { return root_.Path("runtime"); }
  std::string Shared() const { return root_.Path("tmp") + "/orvanti-" + std::to_string(getuid()); }

  TempFolder root_;

 private:
  struct Saved {
    std::string name;
    bool set;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// How a folder is made unsafe: a link to a private folder elsewhere, a folder open to everyone, a
// file, a folder of another user.
enum class Unsafe { Link, OpenToAll, File, OtherUser };

// Makes folder unsafe as said; false when this cannot be done here (another user's folder needs
// the right to give files away).
bool MakeUnsafe(const std::string& folder, Unsafe how, const std::string& elsewhere) {
  switch (how) {
    case Unsafe::Link:
      std::filesystem::create_directory(elsewhere);
      chmod(elsewhere.c_str(), 0700);
      std::filesystem::create_directory_symlink(elsewhere, folder);
      return true;
    case Unsafe::OpenToAll:
      std::filesystem::create_directory(folder);
      return chmod(folder.c_str(), 0777) == 0;
    case Unsafe::File:
      WriteBytes(folder, "");
      return true;
    case Unsafe::OtherUser:
      std::filesystem::create_directory(folder);
      chmod(folder.c_str(), 0700);
      return chown(folder.c_str(), 65534, 65534) == 0 && getuid() != 65534;
  }
  return false;
}

// One row of the unsafe folders: which folders are unsafe and how, and which one the lock then
// takes.
struct UnsafeCase {
  const char* name;
  bool runtimeSet;    // XDG_RUNTIME_DIR names the runtime folder, made unsafe
  bool sharedUnsafe;  // the shared temporary one made unsafe too
  Unsafe how;
  const char* expected;  // "shared" or "cache"
};

// In fresh folders of their own: the folders made unsafe as the row says, the lock taken in the
// folder it names and nowhere else, and another process kept out with one line naming both.
void CheckPassedOver(const TempFolder& root, const UnsafeCase& c, int round) {
  SCOPED_TRACE(c.name);
  const std::string base = root.Path("case" + std::to_string(round));
  std::filesystem::create_directory(base);
  std::filesystem::create_directory(base + "/tmp");
  SetEnvironment("TMPDIR", base + "/tmp");
  SetEnvironment("XDG_CACHE_HOME", base + "/cache");
  const std::string runtime = base + "/runtime";
  const std::string shared = base + "/tmp/orvanti-" + std::to_string(getuid());
  const std::string elsewhere = base + "/elsewhere";
  std::string unsafe;
  if (c.runtimeSet) {
    SetEnvironment("XDG_RUNTIME_DIR", runtime);
    unsafe = runtime;
    ASSERT_TRUE(MakeUnsafe(runtime, c.how, elsewhere)) << "the runtime folder could not be made unsafe";
  } else {
    UnsetEnvironment("XDG_RUNTIME_DIR");
  }
  if (c.sharedUnsafe) {
    unsafe = shared;
    ASSERT_TRUE(MakeUnsafe(shared, c.how, elsewhere + "2")) << "the shared folder could not be made unsafe";
  }
  const std::string used = std::string(c.expected) == "shared" ? shared : base + "/cache/orvanti";
  const std::string key = std::string("folder case ") + c.name;
  const std::string lockFile = used + "/" + ProcessLockName(key) + ".lock";

  TProcessLock lock(key);
  ASSERT_TRUE(lock.TryAcquire());
  EXPECT_TRUE(std::filesystem::exists(lockFile)) << lockFile;
  EXPECT_EQ(ModeOf(used), 0700);
  // Nothing was put where it is not safe.
  std::error_code error;
  EXPECT_TRUE(!std::filesystem::is_directory(elsewhere, error) || std::filesystem::is_empty(elsewhere));
  if (std::filesystem::is_directory(unsafe, error) && !std::filesystem::is_symlink(unsafe)) {
    EXPECT_TRUE(std::filesystem::is_empty(unsafe)) << unsafe;
  }
  EXPECT_EQ(WindowDoorAddress(key), used + "/" + ProcessLockName(key) + ".door");
  // Another process with the same environment is kept out, and says which folder it passed over.
  const TProcessResult other = RunLockHelper({"hold", key, base + "/ready", base + "/go"});
  EXPECT_EQ(other.ExitStatus, 3) << "another process took the lock";
  EXPECT_NE(other.LastErrorLine.find("orvanti: not safe for the locks: "), std::string::npos)
      << other.LastErrorLine;
  EXPECT_NE(other.LastErrorLine.find(unsafe), std::string::npos) << other.LastErrorLine;
  EXPECT_NE(other.LastErrorLine.find("they are kept in " + used), std::string::npos) << other.LastErrorLine;
  lock.Release();
}

TEST_F(LockFolder, AnUnsafeFolderIsPassedOverAndTheLockStillHolds) {
  const UnsafeCase cases[] = {
      {"runtime folder a link", true, false, Unsafe::Link, "shared"},
      {"runtime folder open to all", true, false, Unsafe::OpenToAll, "shared"},
      {"runtime folder a file", true, false, Unsafe::File, "shared"},
      {"no runtime folder, shared one a link", false, true, Unsafe::Link, "cache"},
      {"no runtime folder, shared one open to all", false, true, Unsafe::OpenToAll, "cache"},
      {"no runtime folder, shared one a file", false, true, Unsafe::File, "cache"},
      {"both unsafe", true, true, Unsafe::OpenToAll, "cache"},
  };
  int round = 0;
  for (const UnsafeCase& c : cases) CheckPassedOver(root_, c, ++round);
}

// A folder of another user needs the right to give a file away, which only root has.
TEST_F(LockFolder, AnotherUsersFolderIsPassedOverAndTheLockStillHolds) {
  const std::string probe = root_.Path("probe");
  if (!MakeUnsafe(probe, Unsafe::OtherUser, "")) {
    GTEST_SKIP() << "files cannot be given to another user here (only root can): run the tests as root "
                    "to see a folder of another user passed over";
  }
  const UnsafeCase cases[] = {
      {"runtime folder another user's", true, false, Unsafe::OtherUser, "shared"},
      {"no runtime folder, shared one another user's", false, true, Unsafe::OtherUser, "cache"},
  };
  int round = 0;
  for (const UnsafeCase& c : cases) CheckPassedOver(root_, c, ++round);
}

TEST_F(LockFolder, ASafeFolderIsUsedWithoutAWord) {
  std::filesystem::create_directory(Runtime());
  chmod(Runtime().c_str(), 0700);
  SetEnvironment("XDG_RUNTIME_DIR", Runtime());
  const std::string key = "quiet";
  TProcessLock lock(key);
  ASSERT_TRUE(lock.TryAcquire());
  EXPECT_TRUE(std::filesystem::exists(Runtime() + "/" + ProcessLockName(key) + ".lock"));
  const TProcessResult other = RunLockHelper({"hold", key, root_.Path("ready"), root_.Path("go")});
  EXPECT_EQ(other.ExitStatus, 3);
  EXPECT_EQ(other.LastErrorLine, "");
  // Without a runtime folder the shared one is made private and used, also without a word.
  UnsetEnvironment("XDG_RUNTIME_DIR");
  TProcessLock shared(key);
  ASSERT_TRUE(shared.TryAcquire());
  EXPECT_EQ(ModeOf(Shared()), 0700);
  EXPECT_TRUE(std::filesystem::exists(Shared() + "/" + ProcessLockName(key) + ".lock"));
  const TProcessResult inShared = RunLockHelper({"hold", key, root_.Path("ready"), root_.Path("go")});
  EXPECT_EQ(inShared.ExitStatus, 3);
  EXPECT_EQ(inShared.LastErrorLine, "");
}

// Keys used once each (as the tests use a settings file in a fresh folder) leave no file; a lock
// held has one file, named by its key; one left by a killed process is taken over under the same
// name and removed when let go.
TEST_F(LockFolder, LockFilesDoNotPileUp) {
  std::filesystem::create_directory(Runtime());
  chmod(Runtime().c_str(), 0700);
  SetEnvironment("XDG_RUNTIME_DIR", Runtime());
  auto names = [this] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(Runtime())) {
      found.push_back(entry.path().filename().string());
    }
    return found;
  };
  for (int i = 0; i < 20; ++i) {
    TProcessLock lock("key " + std::to_string(i));
    ASSERT_TRUE(lock.Acquire(1000));
    EXPECT_EQ(names(), std::vector<std::string>{ProcessLockName("key " + std::to_string(i)) + ".lock"});
  }
  EXPECT_EQ(names(), std::vector<std::string>{});

  // A holder that ends without letting go leaves its file; the same key uses it again.
  const TProcessResult killed = RunLockHelper({"hold", "left", root_.Path("ready"), root_.Path("ready")});
  EXPECT_TRUE(killed.Succeeded()) << killed.ExitStatus;
  EXPECT_EQ(names(), std::vector<std::string>{ProcessLockName("left") + ".lock"});
  for (int i = 0; i < 5; ++i) {
    const TProcessResult again = RunLockHelper({"hold", "left", root_.Path("ready"), root_.Path("ready")});
    EXPECT_TRUE(again.Succeeded()) << again.ExitStatus;
  }
  EXPECT_EQ(names(), std::vector<std::string>{ProcessLockName("left") + ".lock"});
  {
    TProcessLock lock("left");
    ASSERT_TRUE(lock.TryAcquire());
  }
  EXPECT_EQ(names(), std::vector<std::string>{});
}

}  // namespace
