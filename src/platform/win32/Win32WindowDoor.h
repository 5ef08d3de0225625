// The door of the one window of a settings file on Windows: the running window carries a window
// property named after the door address, and a later start sends it the show request message
// (AskWindowToShow of FormApplication.h), which only a live window answers; a request to close
// (AskWindowToClose) is the title bar's close message.
#pragma once

#include <string>

#include "Win32Api.h"

// The message a later start sends to the running window: show, restore, raise and activate.
UINT ShowRequestMessage();

// Marks window as the one that answers at doorAddress, or takes the mark off again; nothing for an
// empty address.
void OpenWindowDoor(HWND window, const std::string& doorAddress);
void CloseWindowDoor(HWND window, const std::string& doorAddress);

// Brings window to the front as the answer to a show request; returns what the window procedure
// answers the request with, by which the later start knows that it was heard.
LRESULT ShowOnRequest(HWND window);
