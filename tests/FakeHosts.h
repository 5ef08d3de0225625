// A window and a notification area without a toolkit, for the tests and the fuzz targets: they keep
// what the logic sets and record what is drawn. Every member of the window host is here, so a member
// added to the host and missing here breaks the build of both.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FormHost.h"
#include "RecordingCanvas.h"
#include "TrayHost.h"

// A notification area without a toolkit: it keeps what the logic asked for, draws the icon on a
// recording canvas at its size, and records every notice it is handed, whether or not a real area
// would show it then, so that a test sees what the logic itself let through.
class FakeTrayHost : public TrayHost {
 public:
  TrayEvents* events = nullptr;
  bool available = true;
  int size = 16;
  std::size_t maxTip = 127;
  bool shown = false;
  // The picture of the last ShowIcon, drawn at size.
  RecordingCanvas icon;
  std::string tip;
  int showCalls = 0;
  int removeCalls = 0;
  struct Notice {
    std::string title, text;
    // Whether the icon was shown in an area when the notice came (a real area shows it only then).
    bool iconInArea;
  };
  std::vector<Notice> notices;

  void SetEvents(TrayEvents* e) override { events = e; }
  bool Available() const override { return available; }
  int IconSize() const override { return size; }
  std::size_t MaxTipLength() const override { return maxTip; }
  void ShowIcon(const TrayIconPainter& paint, const std::string& t) override {
    ++showCalls;
    shown = true;
    tip = t;
    icon = RecordingCanvas(size, size);
    paint(icon, size);
  }
  void RemoveIcon() override {
    ++removeCalls;
    shown = false;
  }
  bool IconShown() const override { return shown; }
  void Notify(const std::string& title, const std::string& text) override {
    notices.push_back({title, text, shown && available});
  }
  // The user's left click on the icon.
  void Click() {
    if (events) events->OnTrayClick();
  }
};

// A window without a toolkit: it keeps what the logic sets and records what is drawn.
class FakeFormHost : public FormHost {
 public:
  FormEvents* events = nullptr;

  std::string caption;
  std::vector<std::string> captions;
  RecordingCanvas canvases[kPaintBoxCount] = {RecordingCanvas(300, 45), RecordingCanvas(356, 86)};
  std::string hints[kPaintBoxCount];
  bool showHint = false;
  std::vector<int> stripHeights;
  int timerInterval = 1000;
  std::vector<TMenuItemDef> menu;
  std::map<std::string, bool> checked;
  struct Popup {
    int x, y;
    bool varttiChecked;
  };
  std::vector<Popup> popups;
  int screenWidth = 1920, screenHeight = 1080;
  // The screens, the primary first; when empty, the primary screen alone at (0, 0).
  std::vector<TScreenRect> screens;
  int left = 0, top = 0, width = 0, height = 0;
  TWindowState state = TWindowState::wsNormal;
  // Where the window returns to when restored, while it is maximised or minimised.
  TScreenRect restored;
  // The smallest client area the logic asked for.
  int minClientWidth = 0, minClientHeight = 0;
  bool showing = false;
  int focusCalls = 0;
  int closeRequests = 0;
  bool closed = false;
  bool active = false;
  bool minimizeHides = false;
  int hideCalls = 0;
  int frontCalls = 0;
  FakeTrayHost tray;

  RecordingCanvas& Strip() { return canvases[PaintBoxIndex(TPaintBox::Palkit)]; }
  RecordingCanvas& Chart() { return canvases[PaintBoxIndex(TPaintBox::Kayrat)]; }

  void SetCaption(const std::string& c) override {
    caption = c;
    captions.push_back(c);
  }
  std::string Caption() const override { return caption; }
  int PaintBoxWidth(TPaintBox box) const override { return canvases[PaintBoxIndex(box)].Width(); }
  int PaintBoxHeight(TPaintBox box) const override { return canvases[PaintBoxIndex(box)].Height(); }
  Canvas& PaintBoxCanvas(TPaintBox box) override { return canvases[PaintBoxIndex(box)]; }
  void SetPaintBoxHeight(TPaintBox box, int h) override {
    if (box != TPaintBox::Palkit) return;
    stripHeights.push_back(h);
    Strip().SetSize(Strip().Width(), h);
  }
  void SetHint(TPaintBox box, const std::string& hint) override { hints[PaintBoxIndex(box)] = hint; }
  std::string Hint(TPaintBox box) const override { return hints[PaintBoxIndex(box)]; }
  void SetShowHint(bool show) override { showHint = show; }
  void Invalidate(TPaintBox) override {}
  void SetTimerInterval(int ms) override { timerInterval = ms; }
  int TimerInterval() const override { return timerInterval; }
  void DefineMenu(const std::vector<TMenuItemDef>& items) override { menu = items; }
  void SetMenuChecked(const std::string& item, bool c) override { checked[item] = c; }
  bool MenuChecked(const std::string& item) const override {
    auto found = checked.find(item);
    return found != checked.end() && found->second;
  }
  void PopupMenu(int x, int y) override {
    if (events) events->OnMenuPopup();
    popups.push_back({x, y, MenuChecked("popVarttihinnat")});
  }
  int ScreenWidth() const override { return screenWidth; }
  int ScreenHeight() const override { return screenHeight; }
  std::vector<TScreenRect> Screens() const override {
    if (!screens.empty()) return screens;
    return {{0, 0, screenWidth, screenHeight}};
  }
  int Left() const override { return left; }
  int Top() const override { return top; }
  int Width() const override { return width; }
  int Height() const override { return height; }
  void SetMinClientSize(int w, int h) override {
    minClientWidth = w;
    minClientHeight = h;
  }
  void SetLeft(int v) override { left = v; }
  void SetTop(int v) override { top = v; }
  void SetWidth(int v) override { width = v; }
  void SetHeight(int v) override { height = v; }
  TScreenRect NormalBounds() const override {
    return state == TWindowState::wsNormal ? TScreenRect{left, top, width, height} : restored;
  }
  TWindowState WindowState() const override { return state; }
  void SetWindowState(TWindowState s) override { state = s; }
  bool Showing() const override { return showing; }
  void Show() override { showing = true; }
  void SetFocus() override { ++focusCalls; }
  void Hide() override {
    ++hideCalls;
    showing = false;
    active = false;
  }
  void BringToFront() override {
    ++frontCalls;
    showing = true;
    active = true;
    if (state == TWindowState::wsMinimized) state = TWindowState::wsNormal;
  }
  bool IsActive() const override { return active; }
  void SetMinimizeHides(bool hides) override { minimizeHides = hides; }
  TrayHost& Tray() override { return tray; }
  // The close protocol of a real window: the logic may refuse.
  void Close() override {
    ++closeRequests;
    if (!CloseAllowed(events)) return;
    closed = true;
  }
};
