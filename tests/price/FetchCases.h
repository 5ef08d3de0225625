// The fetch cases that hold on every platform, as tables, and the helpers both fetch suites use.
// test_fetch.cpp runs them with the POSIX fetch commands (the real curl against a local server),
// test_fetch_win.cpp with the Windows ones (cmd and the stand-in curl.exe); each suite checks
// beyond them what only its platform shows.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TestFiles.h"

inline const char kStartError[] = "Virhe ohjelmankäynnistyksessä";

// Page 0 is the hourly page, 1 to 4 the quarter-hour sub-pages.
inline std::string PageFile(int page) {
  return page == 0 ? "Orvanti.html" : "Orvanti" + std::to_string(page) + ".html";
}

// A page file of a fixture folder (tests/fixtures/<scenario>).
inline std::string Fixture(const std::string& scenario, int page) {
  return ReadBytes(std::string(ORVANTI_FIXTURES) + "/" + scenario + "/" + PageFile(page));
}

// The names in a folder.
inline std::set<std::string> Listing(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// A download of the built-in commands over the old page files (the "today-only" pages): each page
// file ends as the served "both" page or, when its download failed, as the old file unchanged, and
// no temporary file is left.
struct DownloadCase {
  const char* name;
  bool quarter;
  std::vector<int> served;
  std::vector<int> cut;  // answers that break off mid-transfer
  bool reachable;        // false: the server cannot be reached
};
inline const DownloadCase kDownloadCases[] = {
    {"hourly page fetched", false, {0}, {}, true},
    {"hourly page missing on the server", false, {}, {}, true},
    {"hourly page, server unreachable", false, {0}, {}, false},
    {"hourly page cut off mid-transfer", false, {}, {0}, true},
    {"four sub-pages fetched", true, {1, 2, 3, 4}, {}, true},
    {"sub-page 3 missing on the server", true, {1, 2, 4}, {}, true},
    {"sub-page 2 cut off mid-transfer", true, {1, 3, 4}, {2}, true},
    {"no sub-page on the server", true, {}, {}, true},
    {"sub-pages, server unreachable", true, {1, 2, 3, 4}, {}, false},
};

// Base names of the hourly page that must stay one file name: blanks, quotes, the characters of
// the shell and of cmd, a leading dash. A Windows file name holds no double quote and no "|".
struct BaseNameCase {
  const char* baseName;
  bool windowsFileName;
};
inline const BaseNameCase kHourlyBaseNames[] = {
    {"my prices; touch injected", true},
    {"it's $(touch injected) `touch injected` \"q\" | x & y", false},
    {"my prices & del Orvanti.html", true},
    {"it's (1) ^ a;b,c=d", true},
    {"-o", true},
};

// What each model's command receives: the hourly command gets the page file name (the base name
// and ".html") as one more argument, the quarter-hour command runs exactly as it stands.
struct CommandLineCase {
  bool quarter;
  const char* baseName;
  bool windowsFileName;
};
inline const CommandLineCase kCommandLineCases[] = {
    {false, "Orvanti", true},
    {false, "my \"prices\" it's", false},
    {false, "my prices & it's", true},
    {false, "-o; $(touch x)", true},
    {false, "dir\\", true},
    {true, "Orvanti", true},
    {true, "my \"prices\" it's", false},
    {true, "my prices & it's", true},
};
