// The OS seam: the XDG folder rule as one table, the folders each platform makes of its
// environment, file names there and back, the clock's reading and the address of the door.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "OsEnv.h"
#include "TestFiles.h"

namespace {

// XdgFolder gets the variable's value and the home as arguments, so the rule is tried here without
// touching the process environment. The folder tests further down set the real variables through
// SetOrUnset, under guards, and check what the folder functions make of them. An absolute value
// wins; otherwise the default needs both a home and a folder under it, and the result is empty
// when either is missing.
TEST(XdgFolder, FollowsTheBaseDirectoryRule) {
  struct Case {
    const char* value;      // the variable; nullptr: unset
    // Must not be nullptr: the trace below appends it to a string unchecked.
    const char* home;       // "" : no home
    const char* underHome;  // the default inside the home; nullptr: none (XDG_RUNTIME_DIR)
    // Empty adds no component, so "/run/user/1000/" comes back as "/run/user/1000".
    const char* name;
    const char* expected;
  };
  // Trailing slashes are dropped before the name is joined, except that a lone "/" stays. "~/cfg"
  // does not start with a slash, so it counts as relative and the tilde is not expanded.
  const Case cases[] = {
      // An absolute value names the folder, with or without a home.
      {"/cfg", "/home/u", ".config", "orvanti", "/cfg/orvanti"},
      {"/cfg", "", ".config", "orvanti", "/cfg/orvanti"},
      {"/cfg//", "/home/u", ".config", "orvanti", "/cfg/orvanti"},
      {"/run/user/1000/", "", nullptr, "", "/run/user/1000"},
      // Unset, empty or relative: the default inside the home.
      {nullptr, "/home/u", ".config", "orvanti", "/home/u/.config/orvanti"},
      {"", "/home/u/", ".local/share", "orvanti", "/home/u/.local/share/orvanti"},
      {"relative/cfg", "/home/u", ".config", "orvanti", "/home/u/.config/orvanti"},
      {"~/cfg", "/home/u", ".cache", "", "/home/u/.cache"},
      // No folder: no home, or no default.
      {nullptr, "", ".config", "orvanti", ""},
      {"relative/cfg", "", ".config", "orvanti", ""},
      {nullptr, "/home/u", nullptr, "", ""},
      {"relative/run", "/home/u", nullptr, "", ""},
      // The root: never an empty name.
      {"/", "/home/u", ".config", "orvanti", "/orvanti"},
      {"/", "", nullptr, "", "/"},
      {nullptr, "/", ".cache", "", "/.cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("value=") + (c.value ? c.value : "(unset)") + " home=" + c.home +
                 " underHome=" + (c.underHome ? c.underHome : "(none)") + " name=" + c.name);
    EXPECT_EQ(XdgFolder(c.value, c.home, c.underHome, c.name), c.expected);
  }
}

// Sets or unsets each variable for the scope of one case.
void SetOrUnset(const char* name, const char* value) {
  // Only nullptr unsets; an empty string is passed on as a value, so a table can hold both cases.
  if (value != nullptr) {
    SetEnvironment(name, value);
  } else {
    UnsetEnvironment(name);
  }
}

#ifndef _WIN32
TEST(OsFolders, PosixFoldersComeFromTheEnvironment) {
  struct Case {
    const char* xdgConfigHome;  // nullptr: unset
    const char* xdgDataHome;
    const char* home;
    const char* config;
    const char* data;
  };
  const Case cases[] = {
      {"/cfg", "/data", "/home/u", "/cfg/orvanti", "/data/orvanti"},
      {nullptr, nullptr, "/home/u", "/home/u/.config/orvanti", "/home/u/.local/share/orvanti"},
      {"rel", "", "/home/u/", "/home/u/.config/orvanti", "/home/u/.local/share/orvanti"},
      {"/cfg/", "/data/", nullptr, "/cfg/orvanti", "/data/orvanti"},
      {nullptr, "rel", nullptr, "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_CONFIG_HOME=") + (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") +
                 " XDG_DATA_HOME=" + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    // The guards must be made before the variables change; made after SetOrUnset they would find
    // the row's values in place.
    EnvironmentGuard configGuard("XDG_CONFIG_HOME");
    EnvironmentGuard dataGuard("XDG_DATA_HOME");
    EnvironmentGuard homeGuard("HOME");
    SetOrUnset("XDG_CONFIG_HOME", c.xdgConfigHome);
    SetOrUnset("XDG_DATA_HOME", c.xdgDataHome);
    SetOrUnset("HOME", c.home);
    EXPECT_EQ(ConfigFolder(), c.config);
    // Not empty at the start, so a DataFolder that finds a folder but leaves this text alone fails
    // the check for "".
    std::string whyNone = "left over";
    EXPECT_EQ(DataFolder(whyNone), std::filesystem::path(c.data));
    // A reason is due exactly when no folder is expected. With XDG_DATA_HOME "rel" and no HOME the
    // variable is set, yet a relative value counts as none, so the text is the same.
    EXPECT_EQ(whyNone, c.data[0] == '\0' ? "neither XDG_DATA_HOME nor HOME is set" : "");
  }
}

TEST(OsFolders, TheDoorIsASocketInThePrivateRuntimeFolder) {
  const TempFolder root;
  const std::string runtime = root.Path("runtime");
  std::filesystem::create_directory(runtime);
  // Replaces the mode left by the umask with 0700, the mode the XDG rule asks of a runtime folder.
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  EnvironmentGuard runtimeGuard("XDG_RUNTIME_DIR");
  // The added slash shows that RuntimeFolder drops it.
  SetEnvironment("XDG_RUNTIME_DIR", runtime + "/");
  EXPECT_EQ(RuntimeFolder(), runtime);
  EXPECT_EQ(WindowDoorAddress("window of x"), runtime + "/" + ProcessLockName("window of x") + ".door");
}
#else
TEST(OsFolders, WindowsKeepsSettingsBesideTheProgramAndDataInLocalAppData) {
  EXPECT_EQ(ConfigFolder(), "");
  EXPECT_EQ(RuntimeFolder(), "");
  // One guard serves both rows, since each row sets or unsets the variable afresh.
  EnvironmentGuard guard("LOCALAPPDATA");
  struct Case {
    const char* localAppData;  // nullptr: unset
    const char* data;
    const char* whyNone;
  };
  const Case cases[] = {
      {"C:\\Users\\u\\AppData\\Local", "C:\\Users\\u\\AppData\\Local\\Orvanti", ""},
      {nullptr, "", "LOCALAPPDATA is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.localAppData ? c.localAppData : "(unset)");
    SetOrUnset("LOCALAPPDATA", c.localAppData);
    std::string whyNone = "left over";
    EXPECT_EQ(FileNameOf(DataFolder(whyNone)), c.data);
    EXPECT_EQ(whyNone, c.whyNone);
  }
}

TEST(OsFolders, TheDoorIsANameOfTheSession) {
  // With no runtime folder here, the address is the bare lock name, without folder or ".door".
  EXPECT_EQ(WindowDoorAddress("window of x"), ProcessLockName("window of x"));
}
#endif

TEST(OsFileNames, SystemPathAndFileNameOfAreInverse) {
  const std::string sep(1, kPathSeparator);
  // The first name is wrapped in std::string because a braced list in a range-for needs elements
  // of one type.
  for (const std::string& name :
       {std::string("Orvanti.ini"), "s\xC3\xA4hk\xC3\xB6" + sep + "\xE2\x82\xAC.ini",
        "a b" + sep + "c.d.html"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FileNameOf(SystemPath(name)), name);
  }
}

TEST(OsClock, NowIsTheSystemsUtcInMilliseconds) {
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  const std::int64_t now = NowUtcMilliseconds();
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_GE(now, before * 1000);
  // std::time drops the fraction of a second: if before and after are both 100, now may be 100999,
  // so the upper bound is 101000, exclusive.
  EXPECT_LT(now, (after + 1) * 1000);
}

}  // namespace
