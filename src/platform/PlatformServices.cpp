#include "PlatformServices.h"

#include <iostream>

#include "MessageBoxFlags.h"

namespace {

class TConsoleServices final : public PlatformServices {
 public:
  int MessageBox(const std::string& caption, const std::string& message, int /*flags*/) override {
    // Without a window system nobody can press a button: the message is logged and taken as seen.
    std::cerr << caption << ": " << message << std::endl;
    return kIdOk;
  }
  bool AskFields(const std::string& /*caption*/, std::vector<TDialogField>& /*fields*/,
                 const TFieldsCheck& /*check*/) override {
    // Nobody could fill it in.
    return false;
  }
  bool HasMessagePump() const override { return false; }
  void PumpMessages(int /*maxWaitMs*/) override {}
  bool Closing() const override { return false; }
};

}  // namespace

PlatformServices& ConsoleServices() {
  static TConsoleServices services;
  return services;
}
