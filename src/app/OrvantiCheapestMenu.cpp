/*
 * Builds the popup's submenu of cheapest-window lengths from one table of minutes. Items, check
 * marks and clicks all go through the same table and the same name builder, so a clicked name is
 * turned back into minutes by making each listed name again and comparing.
 */
#include "OrvantiCheapestMenu.h"

#include "KvStrNum.h"
#include "OrvantiCheapestText.h"

namespace {

// The lengths of the submenu, in minutes (0 is Pois).
constexpr int kLengths[] = {0, 60, 120, 180, 240, 360, 480};
const char kSubmenu[] = "popHalvinJakso";
const char kItem[] = "popHalvin";
const char kOwnItem[] = "popHalvinOma";

bool IsListed(int minutes) {
  for (int listed : kLengths)
    if (listed == minutes) return true;
  return false;
}

std::string ItemName(int minutes) {
  return kItem + IntToText(minutes);
}

}  // namespace

bool CheapestMenuHasOwnItem(int halvinJakso) {
  // 45 gets an item of its own; 60 is listed already, and 0 or less means the feature is off.
  return halvinJakso > 0 && !IsListed(halvinJakso);
}

std::vector<TMenuItemDef> CheapestMenuItems(int halvinJakso) {
  std::vector<TMenuItemDef> items = {{kSubmenu, "Halvin jakso", "", 0, ""}};
  for (int minutes : kLengths)
    items.push_back(
        {ItemName(minutes), minutes == 0 ? "Pois" : CheapestLengthText(minutes), "", 0, kSubmenu});
  if (CheapestMenuHasOwnItem(halvinJakso))
    items.push_back({kOwnItem, CheapestLengthText(halvinJakso), "", 0, kSubmenu});
  return items;
}

std::vector<std::pair<std::string, bool>> CheapestMenuChecks(int halvinJakso) {
  // A negative length counts as 0, so -5 checks "Pois"; for 45 no listed length matches and only
  // the own item is checked.
  const int shown = halvinJakso > 0 ? halvinJakso : 0;
  std::vector<std::pair<std::string, bool>> checks;
  for (int minutes : kLengths) checks.emplace_back(ItemName(minutes), minutes == shown);
  if (CheapestMenuHasOwnItem(halvinJakso)) checks.emplace_back(kOwnItem, true);
  return checks;
}

bool CheapestMenuLength(const std::string& item, int halvinJakso, int& minutes) {
  // This name carries no minutes, so the length comes from the caller's current setting.
  if (item == kOwnItem) {
    minutes = halvinJakso;
    return true;
  }
  for (int listed : kLengths) {
    if (item == ItemName(listed)) {
      minutes = listed;
      return true;
    }
  }
  return false;
}
