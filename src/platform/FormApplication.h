// The window toolkit of this build as the program's entry sees it. Each backend implements these
// once (qt/QtApplication.cpp, win32/Win32Application.cpp); CMake links the one of the target
// platform. No toolkit type here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "FormHost.h"
#include "MessageBoxFlags.h"
#include "PlatformServices.h"

// True when a window can be opened here. Checked before anything of the toolkit exists, which on
// some platforms would otherwise end the process.
bool DisplayAvailable();

using FormFactory = std::function<std::unique_ptr<FormEvents>(FormHost& host)>;

// Creates the application (named applicationName) and the main window, lets createForm make the
// logic on it, then: OnCreate, show, OnShow, the message loop until the window is closed,
// OnDestroy. Returns the loop's exit status.
int RunForm(int argc, char** argv, const std::string& applicationName, const FormFactory& createForm);

// What the toolkit offers while a main window exists (from createForm's call until RunForm
// returns). The rest of the program takes them as WindowServices() (PlatformServices.h), which the
// entry hands on.

// The platform's application-modal message box: the button and icon bits of the Windows message
// box as flags, the code of the button that closed it as the result.
int PlatformMessageBox(const std::string& caption, const std::string& message, int flags);
// Processes the window's waiting messages, waiting at most maxWaitMs for one to arrive.
void PumpMessages(int maxWaitMs);
// True once the main window has been closed for good.
bool ApplicationClosing();
