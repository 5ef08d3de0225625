// The built-in fetch command lines for sh.
#include "OrvantiFetchCommands.h"

std::string DefaultHakukomento() {
  // The page file name that Hae appends becomes the script's $1. The page goes to a temporary
  // file first and replaces the page file only after a complete download, so a cut-off transfer
  // keeps the last good page; the script ends with curl's status, so a failure shows.
  return std::string("sh -c '") + CurlCommand() + " -o \"$1.tmp\" " + kPageServer +
         "/tekstitv/txt/188_0001.htm && mv -f -- \"$1.tmp\" \"$1\" || { s=$?; rm -f -- \"$1.tmp\"; exit $s; "
         "}' sh";
}

std::string DefaultHakukomentoQ() {
  // One script argument for sh. Each sub-page goes to a temporary file that replaces the page
  // file only after a complete download, so a failed or cut-off transfer keeps the last good page.
  // The script ends with the status of the last failed download. When the server cannot be found,
  // reached or waited for (curl's 6, 7 and 28), the other sub-pages are not tried: they would only
  // fail the same way, each after its own wait.
  return std::string("sh -c 's=0; for N in 1 2 3 4; do ") + CurlCommand() + " -o Orvanti$N.html.tmp " +
         kPageServer + "/tekstitv/txt/189_000$N.htm && mv -f Orvanti$N.html.tmp Orvanti$N.html" +
         " || { s=$?; rm -f Orvanti$N.html.tmp; case $s in 6|7|28) break;; esac; }; done; exit $s'";
}
