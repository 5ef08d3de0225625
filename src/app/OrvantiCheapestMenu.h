// The popup menu's "Halvin jakso" submenu: the lengths it offers, its check marks and what its
// items pick. The window logic adds the items to its menu and hands the choices to its setting.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "FormHost.h"

// The submenu "Halvin jakso" (item "popHalvinJakso") and its items: "Pois", "1 h", "2 h", "3 h",
// "4 h", "6 h", "8 h" (items "popHalvin" + minutes), and, when halvinJakso is a length above 0 that
// the list lacks, an item of its own for it ("popHalvinOma", captioned like "45 min").
std::vector<TMenuItemDef> CheapestMenuItems(int halvinJakso);

// True when halvinJakso gets the item of its own.
bool CheapestMenuHasOwnItem(int halvinJakso);

// Every item of the submenu with its check mark for the length halvinJakso: the one that shows
// it checked ("Pois" for 0 and below), the others not.
std::vector<std::pair<std::string, bool>> CheapestMenuChecks(int halvinJakso);

// The length in minutes that item picks (the item of its own keeps halvinJakso); false for an
// item that is none of the submenu's.
bool CheapestMenuLength(const std::string& item, int halvinJakso, int& minutes);
