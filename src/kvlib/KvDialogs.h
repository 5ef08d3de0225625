// The platform's message box: a text under a caption with button and icon flags.
#pragma once

#include <functional>
#include <string>

// Button and icon bits and button codes of the platform message box.
constexpr int kMbOk = 0;
constexpr int kMbOkCancel = 1;
constexpr int kMbIconQuestion = 32;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// The application's title, shown when a caption is empty.
extern std::string ApplicationTitle;

// Installed by the GUI backend; returns the button code. Without one (batch mode, no display) a
// message goes to standard error as "caption: message" and OK is reported.
using TMessageBoxHandler =
    std::function<int(const std::string& caption, const std::string& message, int flags)>;
void SetMessageBoxHandler(TMessageBoxHandler handler);

// Shows message under caption (the application title when empty) with flags; returns the button.
int ShowInfo(const std::string& caption, const std::string& message, int flags);
// OK/Cancel with a question mark; true for OK.
bool AskOkCancel(const std::string& caption, const std::string& message);
