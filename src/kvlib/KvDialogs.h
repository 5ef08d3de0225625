// The platform's message box: a text under a caption with button and icon flags, shown through the
// services the caller hands in.
#pragma once

#include <string>

#include "MessageBoxFlags.h"
#include "PlatformServices.h"

// The application's title, shown when a caption is empty.
extern std::string ApplicationTitle;

// Shows message under caption (the application title when empty) with flags through services;
// returns the button.
int ShowInfo(PlatformServices& services, const std::string& caption, const std::string& message, int flags);
// OK/Cancel with a question mark; true for OK.
bool AskOkCancel(PlatformServices& services, const std::string& caption, const std::string& message);
