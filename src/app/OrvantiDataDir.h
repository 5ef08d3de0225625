// Where the page files live. They are read from and fetched into the current folder; on Linux the
// desktop entry asks for a folder of their own instead.
#pragma once

#include <string>
#include <vector>

// Takes a leading "--data-dir" off params (Linux: the desktop entry's option; Windows: the
// installer's "start with Windows" entry) and makes the user's data folder the current folder,
// creating it: DataFolder (OsEnv.h), $XDG_DATA_HOME/orvanti (by default ~/.local/share/orvanti)
// on Linux, %LOCALAPPDATA%\Orvanti on Windows. False, with one line on standard error, when that folder
// cannot be used. Without the option the page files stay in the current folder.
bool TakeDataDirOption(std::vector<std::string>& params);
