#include "KvDialogs.h"

#include <iostream>
#include <utility>

std::string ApplicationTitle;

namespace {

TMessageBoxHandler& Handler() {
  static TMessageBoxHandler handler;
  return handler;
}

}  // namespace

void SetMessageBoxHandler(TMessageBoxHandler handler) {
  Handler() = std::move(handler);
}

int ShowInfo(const std::string& caption, const std::string& message, int flags) {
  const std::string& shownCaption = caption.empty() ? ApplicationTitle : caption;
  if (Handler()) return Handler()(shownCaption, message, flags);
  // Without a window system nobody can press a button: the message is logged and taken as seen.
  std::cerr << shownCaption << ": " << message << std::endl;
  return kIdOk;
}

bool AskOkCancel(const std::string& caption, const std::string& message) {
  return ShowInfo(caption, message, kMbOkCancel + kMbIconQuestion) == kIdOk;
}
