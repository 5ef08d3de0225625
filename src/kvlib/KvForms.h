// The base of the program's windows: hints on, the application's activation routed to the window,
// the last position and size restored from the settings file and stored again on request, a
// pull-back from beyond the right or bottom screen edge, show-or-restore-or-focus, a stopwatch.
// Toolkit-free: the window itself is a FormHost.
#pragma once

#include <string>

#include "Clock.h"
#include "FormHost.h"

// The file that holds the placements; the program sets it to IniFileName at start-up, so the
// placements and the other settings share one file.
extern std::string PlacementFile;

// The smallest window that still shows its strip and some chart.
constexpr int kMinFormWidth = 160;
constexpr int kMinFormHeight = 120;

class TKvForm : public FormEvents {
 public:
  // clock is the local clock of the stopwatch; it must outlive the form.
  TKvForm(FormHost& host, const Clock& clock);

  // The caption when the placement was loaded; names the settings section of the placement.
  std::string OriginalCaption;
  // The largest stopwatch reading seen, hundredths of a second.
  int LongestElapsed = 0;
  // The stopwatch's start, hundredths of a second since local midnight.
  int Watch = 0;

  // Does nothing.
  virtual void FormClose(TCloseAction& action);
  // Routes the application's activation to FormActivate, starts the stopwatch, switches hints on
  // and applies the stored placement. A derived window runs it first in its own FormCreate.
  virtual void FormCreate();
  // Does nothing.
  virtual void FormShow();
  // KeepOnScreen.
  virtual void FormActivate();
  // "left,top,width,height" of the window's normal place (NormalBounds: where a maximised,
  // minimised or hidden window returns to); a left (top) whose window ends less than 250 pixels
  // from the right (bottom) screen edge, and nearer to it than to the left (top) edge, is stored
  // as left - screen width - 1000, so it keeps its distance from that edge on a screen of another
  // size. A window that starts past the primary screen's right (bottom) edge, on another screen,
  // is stored as it is.
  virtual std::string PlacementToText();
  // Applies such a text: four fields, each judged and read on its first 8 characters. False, and
  // nothing changed, when a field is missing or does not look like an integer.
  virtual bool TextToPlacement(const std::string& text);
  // Shows the window if hidden, else restores it if minimised, else focuses it.
  virtual void ShowRestoreFocus();
  // Remembers the caption in OriginalCaption and applies the stored placement of that section
  // (then BringOntoScreen); true when the key "Paikka" was found (whether or not its text was
  // valid).
  virtual bool LoadPlacement();
  // Raises a width or height below the usable minimum (kMinFormWidth x kMinFormHeight) to it, and
  // moves a window no part of whose top edge lies on any screen onto the primary screen, as near
  // to where it was as fits. A window that shows a part of its top edge stays where it is.
  void BringOntoScreen();
  // Restores the caption to OriginalCaption and stores the placement there, whatever the window's
  // state: the normal place of a maximised, minimised or hidden window.
  virtual void SavePlacement();
  // Pulls the window back when its left (top) lies more than 10 pixels past the right (bottom)
  // screen edge minus 10; left and top edges are not checked.
  virtual void KeepOnScreen();
  // false: restarts the stopwatch, result -1. true: the hundredths of a second since the start
  // (a start "later" than now counts one day round), raising LongestElapsed.
  virtual int Stopwatch(bool flag);

  // ---- Events of the window ----
  void OnCreate() override { FormCreate(); }
  void OnShow() override { FormShow(); }
  void OnActivate() override;
  bool OnCloseQuery() override { return true; }
  void OnClose(TCloseAction& action) override { FormClose(action); }
  void OnDestroy() override {}
  void OnPaint(TPaintBox, Canvas&) override {}
  void OnMouseDown(TPaintBox, TMouseButton, TShiftState, int, int) override {}
  void OnKeyDown(uint16_t&, TShiftState) override {}
  void OnTimer() override {}
  void OnMenuPopup() override {}
  void OnMenuClick(const std::string&) override {}

 protected:
  FormHost& Host;
  const Clock& LocalClock;

 private:
  int HundredthsOfDay() const;

  // The activation reaches FormActivate only after FormCreate has routed it there.
  bool activationRouted_ = false;
};
