/*
 * Builds the menu in two passes: the first collects the names used as a Parent, since a submenu's
 * own item comes before its children; the second places the items in list order, keeping the path
 * of each submenu for the items after it.
 */
#include "MenuTree.h"

#include <cstddef>
#include <map>
#include <set>

std::vector<TMenuNode> BuildMenuTree(const std::vector<TMenuItemDef>& items) {
  std::set<std::string> parents;
  for (const TMenuItemDef& item : items) {
    if (!item.Parent.empty()) parents.insert(item.Parent);
  }
  std::vector<TMenuNode> top;
  // Each submenu made so far by the indexes that lead to it from the top level: a pointer into the
  // vectors would not outlive their growth.
  std::map<std::string, std::vector<std::size_t>> submenus;
  const auto childrenAt = [&top](const std::vector<std::size_t>& path) -> std::vector<TMenuNode>& {
    std::vector<TMenuNode>* level = &top;
    for (std::size_t index : path) level = &(*level)[index].Children;
    return *level;
  };
  for (const TMenuItemDef& item : items) {
    std::vector<std::size_t> path;
    if (!item.Parent.empty()) {
      // A Parent not made so far leaves path empty, which childrenAt takes as the top level.
      auto parent = submenus.find(item.Parent);
      if (parent != submenus.end()) path = parent->second;
    }
    std::vector<TMenuNode>& into = childrenAt(path);
    TMenuNode node;
    node.Name = item.Name;
    node.Caption = item.Caption;
    node.Hint = item.Hint;
    if (item.Caption == "-") {
      node.kind = TMenuNode::Kind::Separator;
    } else if (parents.count(item.Name) != 0 && submenus.count(item.Name) == 0) {
      node.kind = TMenuNode::Kind::Submenu;
      // The index this node gets when it is pushed below: the third top-level item has the path
      // {2}, its first child, if a submenu too, {2, 0}.
      path.push_back(into.size());
      submenus[item.Name] = path;
    } else {
      node.ShortCutLabel = ShortCutToText(item.ShortCut);
    }
    into.push_back(std::move(node));
  }
  return top;
}
