#include "Win32PopupMenu.h"

#include <set>

#include "Win32Text.h"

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

  std::set<std::string> parents;
  for (const TMenuItemDef& item : items) {
    if (!item.Parent.empty()) parents.insert(item.Parent);
  }
  // The submenus made so far; an item goes into its Parent's only when that came earlier.
  std::map<std::string, HMENU> submenus;
  UINT next = 1;
  for (const TMenuItemDef& item : items) {
    HMENU into = menu_;
    if (!item.Parent.empty()) {
      auto parent = submenus.find(item.Parent);
      if (parent != submenus.end()) into = parent->second;
    }
    if (item.Caption == "-") {
      AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    if (parents.count(item.Name) != 0 && submenus.count(item.Name) == 0) {
      HMENU submenu = CreatePopupMenu();
      AppendMenuW(into, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
                  Utf8ToWide(item.Caption).c_str());
      submenus[item.Name] = submenu;
      continue;
    }
    std::string text = item.Caption;
    const std::string label = ShortCutToText(item.ShortCut);
    if (!label.empty()) text += "\t" + label;
    const UINT command = next++;
    AppendMenuW(into, MF_STRING, command, Utf8ToWide(text).c_str());
    names_[command] = item.Name;
    commands_[item.Name] = command;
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
