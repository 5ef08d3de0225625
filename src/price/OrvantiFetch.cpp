// Fetching the teletext pages: the two built-in fetch command lines and `Hae` of both models. The
// download itself is the job of curl; the models only run the command and wait for its end.
#include <string>

#include "KvFiles.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"

namespace {

// YLE publishes its teletext pages on this server. Certificate verification stays on (no -k);
// --fail keeps an HTTP error page out of the page file; the time limit keeps a stalled server from
// holding the fetch for ever.
const char kServer[] = "https://yle.fi";
const char kCurl[] = "curl --fail --silent --show-error --max-time 30";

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
  // interpreters (Wine's among them) do not evaluate.
  return std::string("cmd /c ") + kCurl + " -o " + kHourlyTemporary + " " + kServer +
         "/tekstitv/txt/188_0001.htm & if errorlevel 1 (del " + kHourlyTemporary +
         " 2>nul) else >nul move /y " + kHourlyTemporary;
#else
  // The page file name that Hae appends becomes the script's $1. The page goes to a temporary
  // file first and replaces the page file only after a complete download, so a cut-off transfer
  // keeps the last good page.
  return std::string("sh -c '") + kCurl + " -o \"$1.tmp\" " + kServer +
         "/tekstitv/txt/188_0001.htm && mv -f -- \"$1.tmp\" \"$1\" || rm -f -- \"$1.tmp\"' sh";
#endif
}

std::string DefaultHakukomentoQ() {
#ifdef _WIN32
  // Each sub-page as the hourly page: a temporary file, moved over the page file only after a
  // complete download.
  return std::string("cmd /c for %N in (1 2 3 4) do (") + kCurl + " -o Orvanti%N.html.tmp " + kServer +
         "/tekstitv/txt/189_000%N.htm & if errorlevel 1 (del Orvanti%N.html.tmp 2>nul)" +
         " else >nul move /y Orvanti%N.html.tmp Orvanti%N.html)";
#else
  // One script argument for sh. Each sub-page goes to a temporary file that replaces the page
  // file only after a complete download, so a failed or cut-off transfer keeps the last good page.
  return std::string("sh -c 'for N in 1 2 3 4; do ") + kCurl + " -o Orvanti$N.html.tmp " + kServer +
         "/tekstitv/txt/189_000$N.htm && mv -f Orvanti$N.html.tmp Orvanti$N.html" +
         " || rm -f Orvanti$N.html.tmp; done'";
#endif
}

std::string Hakukomento = DefaultHakukomento();
std::string HakukomentoQ = DefaultHakukomentoQ();

void TPorssihinnat::Hae() {
  // The page file name is one argument whatever the base name holds (blanks, quotes, ";").
  RunCommandAndWait(Hakukomento + " " + QuoteArgument(PerusNimi + ".html"));
}

void TPorssihinnatQ::Hae() {
  RunCommandAndWait(HakukomentoQ);
}
