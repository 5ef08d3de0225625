// The fetch cases that hold on every platform, as tables, and the test bodies both fetch suites
// run on them. test_fetch.cpp runs them with the POSIX fetch commands (the real curl against a
// local server), test_fetch_win.cpp with the Windows ones (cmd and the stand-in curl.exe), each
// through a FetchSuite of its own; each suite checks beyond them what only its platform shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KvWin.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "PriceTestSupport.h"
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

// What a platform's fetch suite gives the shared bodies: a server of the fixture pages, the
// working folder the fetch runs in, the real runner and the settings the models are made from.
class FetchSuite {
 public:
  virtual ~FetchSuite() = default;
  // Serves the given pages of the "both" fixture, and the first half of the cut ones.
  virtual void ServePages(const std::vector<int>& pages, const std::vector<int>& cut = {}) = 0;
  // Whether the server can be reached at all.
  virtual void SetReachable(bool reachable) = 0;
  virtual std::string WorkFolder() const = 0;
  virtual TProcessRunner& Runner() = 0;
  virtual TOrvantiSettings& Settings() = 0;
  // The message boxes shown so far, and forgetting them.
  virtual std::vector<std::string> ShownMessages() const = 0;
  virtual void ForgetMessages() = 0;

  void EmptyWorkFolder() {
    for (const std::string& name : Listing(WorkFolder()))
      std::filesystem::remove_all(WorkFolder() + "/" + name);
  }
};

// The pages of a model: the hourly page, or the four sub-pages.
inline std::vector<int> PagesOf(bool quarter) {
  return quarter ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{0};
}

// One download case over the old pages ("today-only"): each page file ends as the served page or,
// when its download failed, as the old file unchanged, nothing is shown, and no temporary file is
// left. more then checks what the platform adds, with the model and its report.
inline void CheckDownload(
    FetchSuite& suite, const DownloadCase& c,
    const std::function<void(TPorssihinnat& model, const TFetchReport& report)>& more = nullptr) {
  SCOPED_TRACE(c.name);
  suite.EmptyWorkFolder();
  suite.ServePages(c.served, c.cut);
  suite.SetReachable(c.reachable);
  const std::vector<int> pages = PagesOf(c.quarter);
  for (int page : pages) WriteBytes(PageFile(page), Fixture("today-only", page));

  std::unique_ptr<TPorssihinnat> model = MakeModel(c.quarter, suite.Settings());
  const TFetchReport report = model->Hae(suite.Runner());
  EXPECT_TRUE(suite.ShownMessages().empty());

  std::set<std::string> names;
  for (int page : pages) {
    SCOPED_TRACE(PageFile(page));
    const bool fetched = c.reachable && std::count(c.served.begin(), c.served.end(), page) > 0;
    EXPECT_EQ(ReadBytes(PageFile(page)), Fixture(fetched ? "both" : "today-only", page));
    names.insert(PageFile(page));
  }
  // No temporary file is left behind.
  EXPECT_EQ(Listing(suite.WorkFolder()), names);
  if (more) more(*model, report);
}

// The hourly page of each base name is fetched into one file of that name, with nothing shown.
// more checks what the platform adds, with the model after the fetch.
inline void CheckHourlyBaseNames(FetchSuite& suite, bool windowsFileNamesOnly,
                                 const std::function<void(TPorssihinnat& model)>& more = nullptr) {
  suite.ServePages({0});
  suite.SetReachable(true);
  for (const BaseNameCase& c : kHourlyBaseNames) {
    // A name that no Windows file can have is no case there.
    if (windowsFileNamesOnly && !c.windowsFileName) continue;
    const std::string baseName = c.baseName;
    SCOPED_TRACE(baseName);
    suite.EmptyWorkFolder();
    TPorssihinnat model(suite.Settings());
    model.PerusNimi = baseName;
    model.Hae(suite.Runner());
    EXPECT_TRUE(suite.ShownMessages().empty());
    EXPECT_EQ(Listing(suite.WorkFolder()), std::set<std::string>{baseName + ".html"});
    EXPECT_EQ(ReadBytes(baseName + ".html"), Fixture("both", 0));
    if (more) more(model);
  }
}

// The quarter-hour fetch of another base name writes the four default sub-page names, the served
// pages. Returns the model for the platform's own checks.
inline std::unique_ptr<TPorssihinnatQ> CheckQuarterHourDefaultNames(FetchSuite& suite) {
  suite.ServePages({1, 2, 3, 4});
  suite.SetReachable(true);
  auto model = std::make_unique<TPorssihinnatQ>(suite.Settings());
  model->PerusNimi = "Muu";
  model->Hae(suite.Runner());
  EXPECT_EQ(Listing(suite.WorkFolder()),
            (std::set<std::string>{"Orvanti1.html", "Orvanti2.html", "Orvanti3.html", "Orvanti4.html"}));
  for (int page = 1; page <= 4; ++page) EXPECT_EQ(ReadBytes(PageFile(page)), Fixture("both", page));
  return model;
}

// A fetch command whose program does not exist: the start error is shown once and the page files
// stay as they were. more checks what the platform adds, with the model after the fetch.
inline void CheckMissingFetchProgram(FetchSuite& suite,
                                     const std::function<void(TPorssihinnat& model)>& more = nullptr) {
  for (bool quarter : {false, true}) {
    SCOPED_TRACE(quarter ? "quarter-hour" : "hourly");
    suite.EmptyWorkFolder();
    suite.ForgetMessages();
    const std::vector<int> pages = PagesOf(quarter);
    for (int page : pages) WriteBytes(PageFile(page), Fixture("both", page));
    suite.Settings().Hakukomento = "orvanti-no-such-fetcher-9c1e --output";
    suite.Settings().HakukomentoQ = "orvanti-no-such-fetcher-9c1e";
    std::unique_ptr<TPorssihinnat> model = MakeModel(quarter, suite.Settings());
    model->Hae(suite.Runner());
    EXPECT_EQ(suite.ShownMessages(), std::vector<std::string>{kStartError});
    for (int page : pages) EXPECT_EQ(ReadBytes(PageFile(page)), Fixture("both", page));
    if (more) more(*model);
  }
}
