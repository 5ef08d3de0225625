// The popup menu's tree, made from the flat list of TMenuItemDef that the logic hands DefineMenu.
// Every backend turns the same tree into its toolkit's menu, so the rules of what becomes a
// submenu are written once, here.
#pragma once

#include <string>
#include <vector>

#include "FormHost.h"

struct TMenuNode {
  enum class Kind {
    Item,       // an item that can be chosen: OnMenuClick(Name)
    Separator,  // Caption "-"
    Submenu,    // an item that another item names as its Parent
  };
  Kind kind = Kind::Item;
  std::string Name;
  std::string Caption;
  std::string Hint;
  // The shortcut's label as menus show it ("F5"), empty for none.
  std::string ShortCutLabel;
  // The items of a submenu, in the list's order.
  std::vector<TMenuNode> Children;
};

// The top level of the menu. An item goes into its Parent's submenu when that came earlier in the
// list, else to the top level. The first item of a name that some item names as Parent is the
// submenu; a later item of the same name is an ordinary item.
std::vector<TMenuNode> BuildMenuTree(const std::vector<TMenuItemDef>& items);
