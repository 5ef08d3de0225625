// The platform's message box: a text under a caption with button and icon flags.
#pragma once

#include <functional>
#include <string>

#include "MessageBoxFlags.h"

// The application's title, shown when a caption is empty.
extern std::string ApplicationTitle;

// Installed by the program's entry while a window runs; returns the button code. Without one (batch mode, no
// display) a message goes to standard error as "caption: message" and OK is reported.
using TMessageBoxHandler =
    std::function<int(const std::string& caption, const std::string& message, int flags)>;
void SetMessageBoxHandler(TMessageBoxHandler handler);

// Shows message under caption (the application title when empty) with flags; returns the button.
int ShowInfo(const std::string& caption, const std::string& message, int flags);
// OK/Cancel with a question mark; true for OK.
bool AskOkCancel(const std::string& caption, const std::string& message);
