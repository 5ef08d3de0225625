// What the main window shows of its state: the title, the drawing's input, the chart's hint, the
// notification-area icon with its tooltip, the notices due, the popup menu and its check marks.
// Plain functions of a TOrvantiState; the form hands the result to the window and the tray.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "FormHost.h"
#include "OrvantiDisplay.h"
#include "OrvantiState.h"
#include "OrvantiTray.h"
#include "OrvantiTrayText.h"

// What the view needs to know of the window's notification area.
struct TViewHost {
  bool TrayAvailable = false;
  std::size_t MaxTipLength = 127;
};

struct TOrvantiView {
  // "Orvanti " + page date + " klo " + hour, the part after "Orvanti " in parentheses while the
  // prices are not today's; without a page date "Orvanti, ei hintoja, klo " + hour.
  std::string Title;
  TDisplayInput Display;
  // The chart's tooltip: what went wrong in the last fetch while prices are shown, and the cheapest
  // window's line.
  std::string ChartHint;
  // The icon is in the notification area (setting Ilmoitusalue); then Icon and Tip are what it shows.
  bool TrayIconShown = false;
  TTrayIcon Icon;
  std::string Tip;
  // Minimising hides the window: only while the icon is shown in an area there is, which can bring
  // it back.
  bool MinimizeHides = false;
  // The texts of the notices due, while both the icon and its notices are on.
  std::vector<std::string> Notices;
  std::vector<TMenuItemDef> Menu;
  std::vector<std::pair<std::string, bool>> MenuChecks;
};

// The About box's text, lines separated by line feeds.
std::string AboutText();
// The question before the window closes at Alt+F4.
extern const char kCloseQuestion[];
// The strip's tooltip: how many hours it shows, and the minute line along its top.
std::string StripHintOf(const TOrvantiState& state);

// The drawing's input: clock fields, the strip's settings, the model and its slots per day, the
// texts of why no prices are shown and the cheapest window.
TDisplayInput DisplayInputOf(const TOrvantiState& state);
// The window's title (TOrvantiView::Title).
std::string TitleOf(const TOrvantiState& state);
// The popup menu's items, the "Halvin jakso" submenu with halvinJakso's own item when it needs one.
std::vector<TMenuItemDef> MenuOf(int halvinJakso);
// The check marks the menu carries when it opens: the switches and the cheapest length.
std::vector<std::pair<std::string, bool>> MenuChecksOf(const TOrvantiState& state);
// True when the two menus have the same items in the same order.
bool SameMenu(const std::vector<TMenuItemDef>& a, const std::vector<TMenuItemDef>& b);

TOrvantiView ViewOf(const TOrvantiState& state, const TViewHost& host);
