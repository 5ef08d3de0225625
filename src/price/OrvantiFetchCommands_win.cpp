// The built-in fetch command lines for the Windows command interpreter.
#include "OrvantiFetchCommands.h"

namespace {

// The hourly download's temporary file in the current folder, whatever the page file's name.
const char kHourlyTemporary[] = "Orvanti.html.tmp";

}  // namespace

std::string DefaultHakukomento() {
  // The command interpreter downloads into a temporary file and moves it over the page file only
  // after a complete download; a failed or cut-off transfer deletes the temporary file and keeps
  // the last good page. The page file name that Hae appends ends the line as the target of the
  // move. The outcome is read from ERRORLEVEL, not with && and ||, which some command
  // interpreters (Wine's among them) do not evaluate. A failed download ends the command with
  // status 1, so the failure shows.
  return std::string("cmd /c ") + CurlCommand() + " -o " + kHourlyTemporary + " " + kPageServer +
         "/tekstitv/txt/188_0001.htm & if errorlevel 1 (del " + kHourlyTemporary +
         " 2>nul & exit 1) else >nul move /y " + kHourlyTemporary;
}

std::string DefaultHakukomentoQ() {
  // Each sub-page as the hourly page: a temporary file, moved over the page file only after a
  // complete download. A failed download marks the run, which then ends with status 1 after the
  // other sub-pages were tried. When the server cannot be found, reached or waited for (curl's 6,
  // 7 and 28) the rest are skipped: they would only fail the same way, each after its own wait.
  // The marks are read when they are tested (if defined), so they need no delayed expansion;
  // errorlevel tests "at least", so each code is told by a pair of them, before set or del could
  // change it. The loop is bracketed so that the test after it runs once, in every interpreter, and
  // so is its body (Wine's interpreter reads no bare if after do).
  return std::string("cmd /c set ORVANTI_FETCH_FAILED=& set ORVANTI_FETCH_STOP=& (for %N in (1 2 3 4) do ") +
         "(if not defined ORVANTI_FETCH_STOP (" + CurlCommand() + " -o Orvanti%N.html.tmp " + kPageServer +
         "/tekstitv/txt/189_000%N.htm & if errorlevel 1 ((if errorlevel 6 if not errorlevel 8 set "
         "ORVANTI_FETCH_STOP=1) & (if errorlevel 28 if not errorlevel 29 set ORVANTI_FETCH_STOP=1) & set "
         "ORVANTI_FETCH_FAILED=1& del Orvanti%N.html.tmp 2>nul) else >nul move /y Orvanti%N.html.tmp "
         "Orvanti%N.html))) & if defined ORVANTI_FETCH_FAILED exit 1";
}
