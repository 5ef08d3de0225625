// Fetching the teletext pages: `Hae` of both models. The download itself is the job of curl (the
// built-in command lines are in OrvantiFetchCommands_posix.cpp and OrvantiFetchCommands_win.cpp);
// the models only run the command, wait for its end and keep the last good pages.
#include <string>
#include <vector>

#include "KvCommand.h"
#include "KvTextFiles.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"

namespace {

// The longest a built-in fetch can take (four sub-pages, each at most 10 s to connect and 30 s in
// all) and some more; a fetch that holds the folder longer has hung and is passed by.
constexpr int kFetchLockWaitMs = 180000;

}  // namespace

TFetchReport TPorssihinnat::FetchPages(TProcessRunner& runner, const std::string& commandLine,
                                       const std::vector<std::string>& pageFiles) {
  // One fetch at a time in a folder, whichever process runs it (a window and a batch run, two
  // windows): two downloads at once would share the built-in commands' temporary page names, and
  // the pages kept below must be those of this fetch.
  TProcessLock folderLock("pages in " + FileLockKey("."));
  runner.WaitUntil([&folderLock] { return folderLock.TryAcquire(); }, kFetchLockWaitMs);
  // What each page file holds before the command, when it gives prices: only such a page is
  // worth putting back, and only such a page is small enough to keep in memory.
  struct Kept {
    std::string name;
    std::string bytes;
  };
  std::vector<Kept> kept;
  for (const std::string& name : pageFiles) {
    std::string bytes;
    if (!PageGivesPrices(name) || ReadFileBytes(name, bytes, kMaxPageBytes) != TReadStatus::Read) continue;
    kept.push_back({name, bytes});
  }

  TFetchReport report;
  report.Process = RunCommandAndWait(runner, commandLine);

  // An error page, a captive portal's page, a cut-off or oversized download or a deleted file
  // gives no prices: the page from before is better than none.
  for (const Kept& page : kept) {
    if (PageGivesPrices(page.name)) continue;
    if (WriteFileBytes(page.name, page.bytes)) report.Restored.push_back(page.name);
  }
  return report;
}

TFetchReport TPorssihinnat::Hae(TProcessRunner& runner) {
  const std::string pageFile = PageFiles().front();
  // The page file name is one argument whatever the base name holds (blanks, quotes, ";").
  return FetchPages(runner, Hakukomento + " " + QuoteArgument(pageFile), {pageFile});
}

TFetchReport TPorssihinnatQ::Hae(TProcessRunner& runner) {
  // The files the reload reads, and those the built-in command writes whatever the base name.
  std::vector<std::string> pageFiles = PageFiles();
  for (const std::string& name : PageFileNames("Orvanti", JaksojaPaivassa)) {
    bool known = false;
    for (const std::string& p : pageFiles) known = known || p == name;
    if (!known) pageFiles.push_back(name);
  }
  return FetchPages(runner, HakukomentoQ, pageFiles);
}
