// Running a window's logic under Qt, without Qt types in the caller.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../FormHost.h"

// True when Qt can open a window here: a platform plugin named in QT_QPA_PLATFORM that needs no
// display server (offscreen, minimal, vnc, ...), or an X11 or Wayland display. Checked before the
// application object exists, which would otherwise abort the process.
bool DisplayAvailable();

using FormFactory = std::function<std::unique_ptr<FormEvents>(FormHost& host)>;

// Creates the application (named applicationName) and the window, lets createForm make the logic
// on it, then: OnCreate, show, OnShow, the message loop until the window is closed, OnDestroy.
// Returns the loop's exit status.
int RunQtForm(int argc, char** argv, const std::string& applicationName, const FormFactory& createForm);
