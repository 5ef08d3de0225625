// The window's services on whichever backend this file is built into: the backend's own message
// box, pump and closing state (FormApplication.h).
#include "FormApplication.h"
#include "PlatformServices.h"

namespace {

class TWindowServices final : public PlatformServices {
 public:
  int MessageBox(const std::string& caption, const std::string& message, int flags) override {
    return PlatformMessageBox(caption, message, flags);
  }
  bool AskFields(const std::string& caption, std::vector<TDialogField>& fields,
                 const TFieldsCheck& check) override {
    return PlatformAskFields(caption, fields, check);
  }
  bool HasMessagePump() const override { return true; }
  void PumpMessages(int maxWaitMs) override { ::PumpMessages(maxWaitMs); }
  bool Closing() const override { return ApplicationClosing(); }
};

}  // namespace

PlatformServices& WindowServices() {
  static TWindowServices services;
  return services;
}
