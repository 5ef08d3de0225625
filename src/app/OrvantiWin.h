// The program entry: the batch run or the window.
#pragma once

// Runs the main window until it is closed; returns the process exit status.
int RunWindow(int argc, char** argv);
