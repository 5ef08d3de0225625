// Fetching the teletext pages: the two built-in fetch command lines and `Hae` of both models. The
// download itself is the job of curl; the models only run the command, wait for its end and keep
// the last good pages.
#include <string>
#include <vector>

#include "KvFiles.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"

namespace {

// YLE publishes its teletext pages on this server. Certificate verification stays on (no -k);
// --fail keeps an HTTP error page out of the page file; the time limits keep a stalled or
// unreachable server from holding the fetch for long; the size limit keeps a runaway answer from
// filling the disk (a larger page would not be read anyway).
const char kServer[] = "https://yle.fi";
const int kMaxSeconds = 30;
const int kConnectSeconds = 10;
const std::string kCurl = "curl --fail --silent --show-error --max-time " + std::to_string(kMaxSeconds) +
                          " --connect-timeout " + std::to_string(kConnectSeconds) + " --max-filesize " +
                          std::to_string(kMaxPageBytes);

#ifdef _WIN32
// The hourly download's temporary file in the current folder, whatever the page file's name.
const char kHourlyTemporary[] = "Orvanti.html.tmp";
#endif

// One command-line argument that keeps blanks, quotes and shell characters literally: single
// quotes by the POSIX rules (an embedded ' is written '\''), double quotes on Windows, where
// a file name cannot hold a double quote.
std::string QuoteArgument(const std::string& text) {
#ifdef _WIN32
  std::string quoted = "\"" + text;
  // Backslashes before the closing quote would escape it.
  std::string::size_type trailing = 0;
  while (trailing < text.size() && text[text.size() - 1 - trailing] == '\\') ++trailing;
  quoted.append(trailing, '\\');
  return quoted + "\"";
#else
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
#endif
}

}  // namespace

std::string DefaultHakukomento() {
#ifdef _WIN32
  // The command interpreter downloads into a temporary file and moves it over the page file only
  // after a complete download; a failed or cut-off transfer deletes the temporary file and keeps
  // the last good page. The page file name that Hae appends ends the line as the target of the
  // move. The outcome is read from ERRORLEVEL, not with && and ||, which some command
  // interpreters (Wine's among them) do not evaluate. A failed download ends the command with
  // status 1, so the failure shows.
  return std::string("cmd /c ") + kCurl + " -o " + kHourlyTemporary + " " + kServer +
         "/tekstitv/txt/188_0001.htm & if errorlevel 1 (del " + kHourlyTemporary +
         " 2>nul & exit 1) else >nul move /y " + kHourlyTemporary;
#else
  // The page file name that Hae appends becomes the script's $1. The page goes to a temporary
  // file first and replaces the page file only after a complete download, so a cut-off transfer
  // keeps the last good page; the script ends with curl's status, so a failure shows.
  return std::string("sh -c '") + kCurl + " -o \"$1.tmp\" " + kServer +
         "/tekstitv/txt/188_0001.htm && mv -f -- \"$1.tmp\" \"$1\" || { s=$?; rm -f -- \"$1.tmp\"; exit $s; "
         "}' sh";
#endif
}

std::string DefaultHakukomentoQ() {
#ifdef _WIN32
  // Each sub-page as the hourly page: a temporary file, moved over the page file only after a
  // complete download. A failed download marks the run, which then ends with status 1 after the
  // other sub-pages were tried. When the server cannot be found, reached or waited for (curl's 6,
  // 7 and 28) the rest are skipped: they would only fail the same way, each after its own wait.
  // The marks are read when they are tested (if defined), so they need no delayed expansion;
  // errorlevel tests "at least", so each code is told by a pair of them, before set or del could
  // change it. The loop is bracketed so that the test after it runs once, in every interpreter, and
  // so is its body (Wine's interpreter reads no bare if after do).
  return std::string("cmd /c set ORVANTI_FETCH_FAILED=& set ORVANTI_FETCH_STOP=& (for %N in (1 2 3 4) do ") +
         "(if not defined ORVANTI_FETCH_STOP (" + kCurl + " -o Orvanti%N.html.tmp " + kServer +
         "/tekstitv/txt/189_000%N.htm & if errorlevel 1 ((if errorlevel 6 if not errorlevel 8 set "
         "ORVANTI_FETCH_STOP=1) & (if errorlevel 28 if not errorlevel 29 set ORVANTI_FETCH_STOP=1) & set "
         "ORVANTI_FETCH_FAILED=1& del Orvanti%N.html.tmp 2>nul) else >nul move /y Orvanti%N.html.tmp "
         "Orvanti%N.html))) & if defined ORVANTI_FETCH_FAILED exit 1";
#else
  // One script argument for sh. Each sub-page goes to a temporary file that replaces the page
  // file only after a complete download, so a failed or cut-off transfer keeps the last good page.
  // The script ends with the status of the last failed download. When the server cannot be found,
  // reached or waited for (curl's 6, 7 and 28), the other sub-pages are not tried: they would only
  // fail the same way, each after its own wait.
  return std::string("sh -c 's=0; for N in 1 2 3 4; do ") + kCurl + " -o Orvanti$N.html.tmp " + kServer +
         "/tekstitv/txt/189_000$N.htm && mv -f Orvanti$N.html.tmp Orvanti$N.html" +
         " || { s=$?; rm -f Orvanti$N.html.tmp; case $s in 6|7|28) break;; esac; }; done; exit $s'";
#endif
}

TFetchReport TPorssihinnat::FetchPages(TProcessRunner& runner, const std::string& commandLine,
                                       const std::vector<std::string>& pageFiles) {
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
