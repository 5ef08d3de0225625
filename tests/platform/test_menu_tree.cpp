// The popup menu's tree as both backends build it from the flat item list, and the rule by which a
// window counts as active at a click on its notification-area icon.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "MenuTree.h"
#include "TrayClickActivation.h"

namespace {

// The tree as one line: items by name, "-" for a separator, a submenu as name{...}, a shortcut's
// label after a slash.
std::string Outline(const std::vector<TMenuNode>& nodes) {
  std::string text;
  for (const TMenuNode& node : nodes) {
    if (!text.empty()) text += ' ';
    switch (node.kind) {
      case TMenuNode::Kind::Separator:
        text += '-';
        break;
      case TMenuNode::Kind::Submenu:
        text += node.Name + '{' + Outline(node.Children) + '}';
        break;
      case TMenuNode::Kind::Item:
        text += node.Name;
        if (!node.ShortCutLabel.empty()) text += '/' + node.ShortCutLabel;
        break;
    }
  }
  return text;
}

// An item of the list; Hint, ShortCut and Parent as given.
TMenuItemDef Def(const std::string& name, const std::string& caption, const std::string& parent = "",
                 int shortCut = 0, const std::string& hint = "") {
  TMenuItemDef item;
  item.Name = name;
  item.Caption = caption;
  item.Hint = hint;
  item.ShortCut = shortCut;
  item.Parent = parent;
  return item;
}

TEST(MenuTree, ItemsGoIntoTheSubmenuTheyNameWhenItCameEarlier) {
  struct Case {
    const char* what;
    std::vector<TMenuItemDef> items;
    const char* outline;
  };
  const Case cases[] = {
      {"flat", {Def("a", "A"), Def("sep", "-"), Def("b", "B", "", 116)}, "a - b/F5"},
      {"one submenu between items",
       {Def("a", "A"), Def("sub", "Sub"), Def("x", "X", "sub"), Def("y", "Y", "sub"), Def("b", "B")},
       "a sub{x y} b"},
      {"a separator inside a submenu",
       {Def("sub", "Sub"), Def("x", "X", "sub"), Def("s", "-", "sub")},
       "sub{x -}"},
      {"nested submenus",
       {Def("outer", "O"), Def("inner", "I", "outer"), Def("x", "X", "inner"), Def("y", "Y", "outer")},
       "outer{inner{x} y}"},
      // The submenu must come first: an item naming one that comes later stays at the top level,
      // and the later one is still a submenu, for the items after it.
      {"parent after its item", {Def("x", "X", "sub"), Def("sub", "Sub"), Def("y", "Y", "sub")}, "x sub{y}"},
      {"unknown parent", {Def("x", "X", "nowhere")}, "x"},
      // The first item of the name is the submenu, a later one of the same name an item.
      {"a name twice", {Def("sub", "Sub"), Def("x", "X", "sub"), Def("sub", "Again")}, "sub{x} sub"},
      {"an empty submenu is no submenu", {Def("sub", "Sub")}, "sub"},
      {"nothing", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Outline(BuildMenuTree(c.items)), c.outline);
  }
}

TEST(MenuTree, NodesKeepCaptionHintAndShortcutLabel) {
  const std::vector<TMenuNode> tree = BuildMenuTree(
      {Def("sub", "&Asetukset", "", 0, "Settings"), Def("x", "&Päivitä", "sub", 116 | scCtrl, "Reload now")});
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].Caption, "&Asetukset");
  EXPECT_EQ(tree[0].Hint, "Settings");
  ASSERT_EQ(tree[0].Children.size(), 1u);
  const TMenuNode& item = tree[0].Children[0];
  EXPECT_EQ(item.kind, TMenuNode::Kind::Item);
  EXPECT_EQ(item.Caption, "&Päivitä");
  EXPECT_EQ(item.Hint, "Reload now");
  EXPECT_EQ(item.ShortCutLabel, ShortCutToText(116 | scCtrl));
  EXPECT_FALSE(item.ShortCutLabel.empty());
}

TEST(TrayClickActivation, TheWindowCountsAsActiveWhenItLostTheActivationRightBeforeTheClick) {
  using std::chrono::milliseconds;
  const TrayClickActivation::Clock::time_point click{std::chrono::hours(1)};
  struct Case {
    const char* what;
    bool lost;
    milliseconds before;
    bool active;
  };
  const Case cases[] = {
      {"never lost it", false, milliseconds(0), false},
      {"lost it at the click", true, milliseconds(0), true},
      {"lost it with the press", true, milliseconds(120), true},
      {"a slow click", true, TrayClickActivation::kClickMs, true},
      {"just longer than a click", true, TrayClickActivation::kClickMs + milliseconds(1), false},
      {"left it seconds before", true, milliseconds(2000), false},
      {"lost it after the click", true, milliseconds(-5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrayClickActivation activation;
    if (c.lost) activation.Lost(click - c.before);
    EXPECT_EQ(activation.LostJustBefore(click), c.active);
  }
}

TEST(TrayClickActivation, TheLastLossCounts) {
  using std::chrono::milliseconds;
  const TrayClickActivation::Clock::time_point click{std::chrono::hours(1)};
  TrayClickActivation activation;
  activation.Lost(click - milliseconds(3000));
  EXPECT_FALSE(activation.LostJustBefore(click));
  activation.Lost(click - milliseconds(100));
  EXPECT_TRUE(activation.LostJustBefore(click));
}

}  // namespace
