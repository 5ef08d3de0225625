// Placeholder while the Win32 window is being written: no window yet.
#include "../FormApplication.h"

bool DisplayAvailable() {
  return false;
}

int RunForm(int, char**, const std::string&, const FormFactory&) {
  return 1;
}

int PlatformMessageBox(const std::string&, const std::string&, int) {
  return kIdOk;
}

void PumpMessages(int) {}

bool ApplicationClosing() {
  return false;
}
