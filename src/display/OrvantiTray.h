// The notification-area icon's picture: a square in its colour with its text, drawn on a Canvas.
// What it shows and says is the view's (OrvantiTrayText); the window logic hands both to its
// TrayHost.
#pragma once

#include <string>

#include "Canvas.h"

// The icon's colour while there is no price for now: a grey that no price has on the strip.
constexpr TColor kTrayNoPriceColor = 0xC0C0C0;

// The icon as the logic wants it: its text and its background colour.
struct TTrayIcon {
  std::string Text;
  TColor Color = kTrayNoPriceColor;

  bool operator==(const TTrayIcon& other) const { return Text == other.Text && Color == other.Color; }
  bool operator!=(const TTrayIcon& other) const { return !(*this == other); }
};

// Black or white, whichever stands out more on background.
TColor TrayTextColor(TColor background);

// Paints the icon on a canvas of size × size pixels: the square in the icon's colour, and its text
// centred in "Arial" of the largest height (at least 6 pixels) whose box (TextWidth, TextHeight)
// leaves a pixel free on the left and right and fits the height. Paints nothing outside the square.
void DrawTrayIcon(Canvas& canvas, int size, const TTrayIcon& icon);
