/*
 * Turns shortcut codes into menu labels and holds, without state of its own, the window rules that
 * need no toolkit: the start-up order, the steps of a close and the key that asks for one.
 */
#include "FormHost.h"

namespace {

// The name of a virtual key as menus write it.
std::string KeyName(int vk) {
  if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(vk));
  if (vk >= '0' && vk <= '9') return std::string(1, static_cast<char>(vk));
  // F1 to F24: code 116 gives 116 - 112 + 1, so "F5".
  if (vk >= vkF1 && vk <= vkF1 + 23) return "F" + std::to_string(vk - vkF1 + 1);
  if (vk >= 96 && vk <= 105) return "Num " + std::to_string(vk - 96);
  switch (vk) {
    case 8:
      return "BkSp";
    case 9:
      return "Tab";
    case 13:
      return "Enter";
    case 27:
      return "Esc";
    case 32:
      return "Space";
    case 33:
      return "PgUp";
    case 34:
      return "PgDn";
    case 35:
      return "End";
    case 36:
      return "Home";
    case 37:
      return "Left";
    case 38:
      return "Up";
    case 39:
      return "Right";
    case 40:
      return "Down";
    case 45:
      return "Ins";
    case 46:
      return "Del";
    case 106:
      return "Num *";
    case vkAdd:
      return "Num +";
    case vkSubtract:
      return "Num -";
    case 110:
      return "Num .";
    case 111:
      return "Num /";
    default:
      return std::string();
  }
}

}  // namespace

std::string ShortCutToText(int shortCut) {
  const std::string key = KeyName(shortCut & 0xFF);
  // A key without a name gives no label at all, not even its modifiers.
  if (key.empty()) return std::string();
  std::string text;
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + key;
}

bool CloseAllowed(FormEvents* events) {
  if (events == nullptr) return true;
  if (!events->OnCloseQuery()) return false;
  // Preset, so that logic which leaves action alone lets the window go.
  TCloseAction action = TCloseAction::caHide;
  events->OnClose(action);
  return action != TCloseAction::caNone;
}

void StartForm(FormEvents& events, FormHost& host) {
  events.OnCreate();
  host.Show();
  events.OnShow();
}

bool IsCloseKey(uint16_t key, TShiftState shift) {
  // An exact match, not a bit test: Ctrl+Alt+F4 (shift 6) is no close request.
  return key == vkF4 && shift == ssAlt;
}
