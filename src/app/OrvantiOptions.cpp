#include "OrvantiOptions.h"

#include "OrvantiVersion.h"

namespace {

void WriteUsage(const std::string& settingsFile, std::ostream& out) {
  out << "Usage: orvanti [--data-dir] [BASENAME]\n"
         "       orvanti BASENAME -|+\n"
         "       orvanti --help | --version\n"
         "\n"
         "Finnish day-ahead electricity prices, today's and tomorrow's, from the YLE teletext\n"
         "pages 188 (hourly) and 189 (quarter-hour), in c/kWh.\n"
         "\n"
         "The window:\n"
         "  orvanti             the window; the page files are fetched into and read from the\n"
         "                      current folder\n"
         "  orvanti BASENAME    when a file named BASENAME exists: the window on BASENAME.html\n"
         "                      (or BASENAME1.html .. BASENAME4.html) with the date frozen, so\n"
         "                      nothing is fetched\n"
         "  --data-dir          (first) keep the page files in $XDG_DATA_HOME/orvanti\n"
         "                      (~/.local/share/orvanti) instead of the current folder\n"
         "\n"
         "The batch run, without a window or a display:\n"
         "  orvanti BASENAME -  fetch the quarter-hour pages only when no file BASENAME exists,\n"
         "                      then write BASENAME4.tsv from BASENAME1.html .. BASENAME4.html\n"
         "  orvanti BASENAME +  always fetch the pages first\n"
         "\n"
         "Files:\n"
         "  "
      << settingsFile
      << "\n"
         "                      the settings\n"
         "  Orvanti.html, Orvanti1.html .. Orvanti4.html\n"
         "                      the hourly page and the four quarter-hour pages\n"
         "  BASENAME4.tsv       the batch run's export: day.hour, price, day's average, running\n"
         "                      12-hour average and maximum, TAB-separated, CR LF line ends\n"
         "\n"
         "Exit status:\n"
         "  0  the window was closed, or the batch run wrote its export\n"
         "  1  no display for the window, or the batch run wrote nothing (a line on standard\n"
         "     error says why)\n"
         "\n"
         "Options:\n"
         "  -h, --help          show this help and exit\n"
         "      --version       show the version and exit\n";
}

}  // namespace

bool IsInfoOption(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "--version");
}

int WriteInfo(const std::vector<std::string>& args, const std::string& settingsFile, std::ostream& out) {
  if (args[0] == "--version")
    out << "orvanti " << kOrvantiVersion << "\n";
  else
    WriteUsage(settingsFile, out);
  return 0;
}
