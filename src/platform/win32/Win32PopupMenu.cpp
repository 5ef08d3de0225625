#include "Win32PopupMenu.h"

#include "WideText.h"

Win32PopupMenu::~Win32PopupMenu() {
  // Destroying a menu destroys its submenus with it.
  if (menu_) DestroyMenu(menu_);
}

void Win32PopupMenu::Define(const std::vector<TMenuItemDef>& items) {
  if (menu_) DestroyMenu(menu_);
  menu_ = CreatePopupMenu();
  names_.clear();
  commands_.clear();
  checked_.clear();
  nextCommand_ = 1;
  Add(menu_, BuildMenuTree(items));
}

void Win32PopupMenu::Add(HMENU into, const std::vector<TMenuNode>& nodes) {
  for (const TMenuNode& node : nodes) {
    switch (node.kind) {
      case TMenuNode::Kind::Separator:
        AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
        break;
      case TMenuNode::Kind::Submenu: {
        HMENU submenu = CreatePopupMenu();
        AppendMenuW(into, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
                    Utf8ToWide(node.Caption).c_str());
        Add(submenu, node.Children);
        break;
      }
      case TMenuNode::Kind::Item: {
        std::string text = node.Caption;
        if (!node.ShortCutLabel.empty()) text += "\t" + node.ShortCutLabel;
        const UINT command = nextCommand_++;
        AppendMenuW(into, MF_STRING, command, Utf8ToWide(text).c_str());
        names_[command] = node.Name;
        commands_[node.Name] = command;
        break;
      }
    }
  }
}

UINT Win32PopupMenu::CommandOf(const std::string& item) const {
  auto found = commands_.find(item);
  return found == commands_.end() ? 0 : found->second;
}

void Win32PopupMenu::SetChecked(const std::string& item, bool checked) {
  const UINT command = CommandOf(item);
  if (command == 0) return;
  checked_[item] = checked;
  // By command: the search goes into the submenus too.
  CheckMenuItem(menu_, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool Win32PopupMenu::Checked(const std::string& item) const {
  auto found = checked_.find(item);
  return found != checked_.end() && found->second;
}

std::string Win32PopupMenu::Track(HWND owner, int screenX, int screenY) {
  if (!menu_) return std::string();
  // A popup menu closes properly on a click elsewhere only when its owner is the foreground
  // window, and the message after it lets the menu's loop notice that it has ended.
  SetForegroundWindow(owner);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screenX,
                       screenY, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  auto found = names_.find(chosen);
  return found == names_.end() ? std::string() : found->second;
}
