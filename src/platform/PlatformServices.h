// What the program asks of the platform beyond its window: a message box, the message pump while
// it waits for a program, and whether the application is ending. Handed to the support library and
// the window logic at start-up; nothing reaches them any other way. No toolkit type here.
#pragma once

#include <string>
#include <vector>

#include "FieldsDialog.h"

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  // An application-modal message box: the button and icon bits of the Windows message box as flags
  // (MessageBoxFlags.h), the code of the button that closed it as the result.
  virtual int MessageBox(const std::string& caption, const std::string& message, int flags) = 0;
  // An application-modal dialog of labelled fields (FieldsDialog.h) under caption. True when it was
  // closed with OK, with fields holding what the user left there; false for Cancel, fields as
  // they were.
  virtual bool AskFields(const std::string& caption, std::vector<TDialogField>& fields,
                         const TFieldsCheck& check) = 0;
  // Whether there is a window whose messages must flow while the program waits.
  virtual bool HasMessagePump() const = 0;
  // Processes the window's waiting messages, waiting at most maxWaitMs for one to arrive.
  virtual void PumpMessages(int maxWaitMs) = 0;
  // True once the main window has been closed for good.
  virtual bool Closing() const = 0;
};

// The services without a window (the batch run, no display): a message goes to standard error as
// "caption: message" and counts as answered OK; a dialog of fields cannot be shown and counts as
// cancelled; no message pump; never closing.
PlatformServices& ConsoleServices();

// The services of the main window of this build's backend (FormApplication.h), valid from the
// window factory's call until RunForm returns.
PlatformServices& WindowServices();
