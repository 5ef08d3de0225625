#include "OrvantiOptions.h"

#include "OrvantiSettings.h"
#include "OrvantiVersion.h"

namespace {

void WriteUsage(const std::string& settingsFile, std::ostream& out) {
  out << "Usage: orvanti [--data-dir] [BASENAME]\n"
         "       orvanti BASENAME -|+\n"
         "       orvanti --cheapest MINUTES BASENAME [-|+]\n"
         "       orvanti --cheapest-total | --cheapest-spot MINUTES BASENAME [-|+]\n"
         "       orvanti --cheapest-hourly MINUTES BASENAME [-|+]\n"
         "       orvanti --close\n"
         "       orvanti --help | --version\n"
         "\n"
         "Finnish day-ahead electricity prices, today's and tomorrow's, from the YLE teletext\n"
         "pages 188 (hourly) and 189 (quarter-hour), in c/kWh. Every time is Finnish time,\n"
         "UTC+2 and in summer UTC+3, whatever the machine's time zone (TZ is not read).\n"
         "The days the clocks change have 23 and 25 hours; the repeated hour 03 is shown\n"
         "as 3 and 3², and --cheapest prints its times with their offset.\n"
         "\n"
         "The window:\n"
         "  orvanti             the window; the page files are fetched into and read from the\n"
         "                      current folder\n"
         "  orvanti BASENAME    when a file named BASENAME exists: the window on BASENAME.html\n"
         "                      (or BASENAME1.html .. BASENAME4.html) with the date frozen, so\n"
         "                      nothing is fetched\n"
         "  --data-dir          (first) keep the page files in $XDG_DATA_HOME/orvanti\n"
         "                      (~/.local/share/orvanti) instead of the current folder\n"
         "  A right click or F10 opens the menu: Päivitä (F5), NordPool web, FinGrid web,\n"
         "  Asetukset (Yläpalkki lisää, Yläpalkki vähennä, Varttihinnat, Tuntikeskiarvot,\n"
         "  Ilmoitusalueen kuvake, Ilmoitukset, Näytä kokonaishinta, Kokonaishinta…),\n"
         "  Halvin jakso, Tietoa (F1), Sulje.\n"
         "\n"
         "The batch run, without a window or a display:\n"
         "  orvanti BASENAME -  fetch the quarter-hour pages only when no file BASENAME exists,\n"
         "                      then write BASENAME4.tsv from BASENAME1.html .. BASENAME4.html\n"
         "  orvanti BASENAME +  always fetch the pages first\n"
         "\n"
         "The cheapest window, without a window or a display:\n"
         "  orvanti --cheapest MINUTES BASENAME [-|+]\n"
         "                      read BASENAME1.html .. BASENAME4.html as the batch run does (with -\n"
         "                      or + it fetches them as the batch run does, without either never)\n"
         "                      and print the run of MINUTES (15 to 1440, rounded up to whole\n"
         "                      quarter hours) from the current quarter hour on with the lowest\n"
         "                      mean price: start, end and mean in c/kWh, TAB-separated, as in\n"
         "                      2025-12-17 02:00<TAB>2025-12-17 05:00<TAB>2.93\n"
         "                      The window's Halvin jakso (the setting HalvinJakso, minutes) shows\n"
         "                      the same on the chart and in its tooltip as a line such as\n"
         "                      Halvin 8 h: tänään 22.00 – huomenna 06.00, ka 3.5 c/kWh\n"
         "                      The prices are the price paid when the window shows it (section\n"
         "                      Kokonaishinta of the settings, Naytetaan=1), else the exchange's.\n"
         "  orvanti --cheapest-total MINUTES BASENAME [-|+]\n"
         "                      the same on the price paid: exchange price, margin, transfer by\n"
         "                      the time of day and season, and tax, as the settings give them\n"
         "  orvanti --cheapest-spot MINUTES BASENAME [-|+]\n"
         "                      the same on the exchange prices alone\n"
         "  orvanti --cheapest-hourly MINUTES BASENAME [-|+]\n"
         "                      the same as --cheapest on the hourly means of the quarter prices,\n"
         "                      as the window shows them with Tuntikeskiarvot (the setting\n"
         "                      Tuntikeskiarvo): MINUTES rounded up to whole hours, from the\n"
         "                      current hour on; --cheapest searches the quarter prices whatever\n"
         "                      that setting says\n"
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
         "  0  the window was closed, the batch run wrote its export, or --cheapest printed\n"
         "     its window\n"
         "  1  no display for the window, the window of the same settings file runs but does\n"
         "     not answer, the batch run wrote nothing, or --cheapest found no window (none\n"
         "     ahead in today's prices) or was given a bad argument (a line on standard error\n"
         "     says why)\n"
         "  2  an unknown option (an argument starting with --): this help on standard error\n"
         "\n"
         "Options:\n"
         "      --close         close the running window of this settings file as its menu's Sulje\n"
         "                      does and wait until it is gone (status 0, also when none runs;\n"
         "                      status 1 when it did not close within 10 seconds)\n"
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

std::string UnknownOption(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].compare(0, 2, "--") != 0) continue;
    // The data folder is an option of the window, taken only as the first argument.
    if (i == 0 && args[i] == "--data-dir") continue;
    return args[i];
  }
  return std::string();
}

int WriteUnknownOption(const std::string& option, const std::string& settingsFile, std::ostream& err) {
  err << "orvanti: unknown option " << option << "\n\n";
  WriteUsage(settingsFile, err);
  return kUnknownOptionStatus;
}

bool IsCloseOption(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == "--close";
}

bool IsCheapestOption(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "--cheapest" || args[0] == "--cheapest-total" ||
                           args[0] == "--cheapest-spot" || args[0] == "--cheapest-hourly");
}

bool ParseCheapestOptions(const std::vector<std::string>& args, TCheapestRequest& request,
                          std::string& error) {
  const std::string& option = args[0];
  if (args.size() < 3) {
    error = option + " needs MINUTES and BASENAME: orvanti " + option + " MINUTES BASENAME [-|+]";
    return false;
  }
  if (args.size() > 4) {
    error = option + " takes MINUTES, BASENAME and - or +, nothing more";
    return false;
  }
  const std::string& minutes = args[1];
  // Digits only, and few enough that the value cannot overflow.
  bool digits = !minutes.empty() && minutes.size() <= 4;
  for (char c : minutes)
    if (c < '0' || c > '9') digits = false;
  const int value = digits ? std::stoi(minutes) : 0;
  if (!digits || value < kMinCheapestMinutes || value > kMaxCheapestMinutes) {
    error = option + ": MINUTES must be a whole number of minutes from 15 to 1440, not \"" + minutes + "\"";
    return false;
  }
  if (args.size() == 4 && args[3] != "-" && args[3] != "+") {
    error = option + ": the last argument must be - or +, not \"" + args[3] + "\"";
    return false;
  }
  request.Minutes = value;
  request.BaseName = args[2];
  request.Mode = args.size() == 4 ? args[3] : std::string();
  request.Prices = option == "--cheapest-total"  ? TCheapestRequest::TPrices::Total
                   : option == "--cheapest-spot" ? TCheapestRequest::TPrices::Spot
                                                 : TCheapestRequest::TPrices::AsShown;
  request.HourlyMeans = option == "--cheapest-hourly";
  return true;
}
