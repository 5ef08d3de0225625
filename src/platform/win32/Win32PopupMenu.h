// The window's popup menu as a Win32 menu: captions keep their "&" access letters, a shortcut is
// a label after a tab (the menu is never given to anything that takes keys, so it never acts), a
// checked item shows its mark, an item that others name as Parent is a submenu, "-" a separator.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FormHost.h"
#include "MenuTree.h"
#include "Win32Api.h"

class Win32PopupMenu {
 public:
  Win32PopupMenu() = default;
  ~Win32PopupMenu();
  Win32PopupMenu(const Win32PopupMenu&) = delete;
  Win32PopupMenu& operator=(const Win32PopupMenu&) = delete;

  // Replaces the whole menu. An item whose Parent is unknown goes to the top level.
  void Define(const std::vector<TMenuItemDef>& items);
  // Unknown names are ignored (false for MenuChecked).
  void SetChecked(const std::string& item, bool checked);
  bool Checked(const std::string& item) const;
  // Opens the menu at a screen point for owner and waits until it closes; returns the chosen
  // item's name, empty when nothing was chosen.
  std::string Track(HWND owner, int screenX, int screenY);
  // The menu, for tests; nullptr before Define.
  HMENU Handle() const { return menu_; }
  // The command identifier of an item that can be chosen; 0 for none.
  UINT CommandOf(const std::string& item) const;

 private:
  // The nodes' items into a menu, submenus with theirs.
  void Add(HMENU into, const std::vector<TMenuNode>& nodes);

  HMENU menu_ = nullptr;
  UINT nextCommand_ = 1;
  std::map<UINT, std::string> names_;
  std::map<std::string, UINT> commands_;
  std::map<std::string, bool> checked_;
};
