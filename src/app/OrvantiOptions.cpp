/*
 * Answers the command-line options that need no window, from the argument list alone. The
 * yes-or-no checks accept an empty list, while WriteInfo and ParseCheapestOptions read args[0]
 * untested, so call them only after IsInfoOption or IsCheapestOption has returned true. Text goes
 * to the stream or string passed in and the outcome is returned, which leaves ending the program
 * to the caller.
 */
#include "OrvantiOptions.h"

#include "OrvantiSettings.h"
#include "OrvantiUsage.h"
#include "OrvantiVersion.h"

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
    // An argument shorter than two characters compares unequal, so the mode "-" and an empty
    // argument are passed over, as is "-h".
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
  // The conversion runs only on one to four digits, so std::stoi can't throw; leading zeros are
  // accepted, "0015" giving 15.
  const int value = digits ? std::stoi(minutes) : 0;
  if (!digits || value < kMinCheapestMinutes || value > kMaxCheapestMinutes) {
    // The limits are spelled out in this text, so it has to change together with
    // kMinCheapestMinutes and kMaxCheapestMinutes.
    error = option + ": MINUTES must be a whole number of minutes from 15 to 1440, not \"" + minutes + "\"";
    return false;
  }
  if (args.size() == 4 && args[3] != "-" && args[3] != "+") {
    error = option + ": the last argument must be - or +, not \"" + args[3] + "\"";
    return false;
  }
  // The request is filled only after every check has passed; a failed call leaves it as it was.
  request.Minutes = value;
  request.BaseName = args[2];
  request.Mode = args.size() == 4 ? args[3] : std::string();
  request.Prices = option == "--cheapest-total"  ? TCheapestRequest::TPrices::Total
                   : option == "--cheapest-spot" ? TCheapestRequest::TPrices::Spot
                                                 : TCheapestRequest::TPrices::AsShown;
  request.HourlyMeans = option == "--cheapest-hourly";
  return true;
}
