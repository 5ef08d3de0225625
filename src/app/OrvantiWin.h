// The program entry: the batch run or the window.
#pragma once

#include <ostream>

// Runs the main window until it is closed; returns the process exit status.
int RunWindow(int argc, char** argv);

// Asks the running window of the settings file IniFileName to close as its menu's close does and
// waits until it is gone (its lock let go; on Windows its process ended). Returns 0 when it closed
// or none was running; otherwise writes one line to err and returns 1.
int CloseRunningWindow(std::ostream& err);
