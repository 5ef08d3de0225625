// The window toolkit of this build as the program's entry sees it. Each backend implements these
// once (qt/QtApplication.cpp, win32/Win32Application.cpp); CMake links the one of the target
// platform. No toolkit type here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FieldsDialog.h"
#include "FormHost.h"
#include "MessageBoxFlags.h"
#include "PlatformServices.h"

// True when a window can be opened here. Checked before anything of the toolkit exists, which on
// some platforms would otherwise end the process.
bool DisplayAvailable();

using FormFactory = std::function<std::unique_ptr<FormEvents>(FormHost& host)>;

// Creates the application (named applicationName) and the main window, lets createForm make the
// logic on it, then: OnCreate, show, OnShow, the message loop until the window is closed,
// OnDestroy. Returns the loop's exit status. With a door address (see AskWindowToShow) the window
// answers there, while it runs, a later start's request to show itself: it is shown, restored
// when minimised, raised and activated; and a request to close (AskWindowToClose). The caller makes sure that
// no other window uses the same address at the same time.
int RunForm(int argc, char** argv, const std::string& applicationName, const std::string& doorAddress,
            const FormFactory& createForm);

// Asks the window that answers at doorAddress (a socket path on POSIX, a window property name on
// Windows) to show itself, waiting at most maxWaitMs for its answer; true when the window answered
// that it has shown itself, false when none answers there in time (it is not running, not yet
// ready, stopped or hung). Needs no application object and creates none.
bool AskWindowToShow(const std::string& doorAddress, int maxWaitMs);

// Asks the window that answers at doorAddress to close as its own close does when it is allowed
// (the menu's "Sulje": its placement is saved as it ends), waiting at most maxWaitMs; true when the
// window answered that it closes, false when none answers there in time. On Windows true also
// means that the window's process has ended (its program file is free then); elsewhere the caller
// waits for the window's lock to be let go. Needs no application object and creates none.
bool AskWindowToClose(const std::string& doorAddress, int maxWaitMs);

// What the toolkit offers while a main window exists (from createForm's call until RunForm
// returns). The rest of the program takes them as WindowServices() (PlatformServices.h), which the
// entry hands on.

// The platform's application-modal message box: the button and icon bits of the Windows message
// box as flags, the code of the button that closed it as the result.
int PlatformMessageBox(const std::string& caption, const std::string& message, int flags);
// The platform's application-modal dialog of labelled fields (PlatformServices::AskFields).
bool PlatformAskFields(const std::string& caption, std::vector<TDialogField>& fields,
                       const TFieldsCheck& check);
// Processes the window's waiting messages, waiting at most maxWaitMs for one to arrive.
void PumpMessages(int maxWaitMs);
// True once the main window has been closed for good.
bool ApplicationClosing();
