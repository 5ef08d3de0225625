/*
 * Both boxes go through ShowInfo, which puts ApplicationTitle in place of an empty caption;
 * AskOkCancel counts any answer but OK as refusal.
 */
#include "KvDialogs.h"

std::string ApplicationTitle;

int ShowInfo(PlatformServices& services, const std::string& caption, const std::string& message, int flags) {
  return services.MessageBox(caption.empty() ? ApplicationTitle : caption, message, flags);
}

bool AskOkCancel(PlatformServices& services, const std::string& caption, const std::string& message) {
  return ShowInfo(services, caption, message, kMbOkCancel + kMbIconQuestion) == kIdOk;
}
