// The main window: a thin adapter between the window's events and its state. Each event becomes a
// change of the TOrvantiState (OrvantiState: the rules), the view of the state is built once
// (OrvantiView) and what changed of it is handed to the window (FormHost), the drawing
// (TOrvantiDisplay) and the notification area (TrayHost). Toolkit-free.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Clock.h"
#include "FormHost.h"
#include "KvForms.h"
#include "OrvantiDisplay.h"
#include "OrvantiPageDay.h"  // DayMonthText, the date text the window compares
#include "OrvantiState.h"
#include "OrvantiView.h"
#include "PlatformServices.h"

// Slots per day of the current price model, 24 or 96; 0 until the first model exists. Written only
// by the window's CreateModel; the drawing takes the state's own through its input.
extern int SlotsPerDay;

// The About box's text, lines separated by line feeds.
std::string AboutText();

// The two web pages of the menu, as commands for RunCommand.
extern const char kNordPoolCommand[];
extern const char kFinGridCommand[];

class TFormOrvanti : public TKvForm, private TrayEvents {
 public:
  // Sets up the window as designed (caption "Orvanti", place and size, strip height 96, the popup
  // menu); the start-up proper is FormCreate. params are the command-line parameters after the
  // program name. Message boxes go through services, the fetch commands and the web pages through
  // runner; clock, services and runner must outlive the form.
  TFormOrvanti(FormHost& host, const Clock& clock, PlatformServices& services, TProcessRunner& runner,
               std::vector<std::string> params);
  ~TFormOrvanti() override;

  // Everything the window knows and the rules that change it.
  TOrvantiState State;

  // The window's fields, by their own names: each is the state's, not a copy.
  TOrvantiSettings& Settings{State.Settings};
  int& CurrentHour{State.CurrentHour};
  int& CurrentQuarter{State.CurrentQuarter};  // hour * 4 + minute div 15, in both modes
  int& CurrentMinute{State.CurrentMinute};
  int& Vaakapalkkeja{State.Settings.Vaakapalkkeja};
  int& RajaH{State.Settings.RajaH};
  int& RajaM{State.Settings.RajaM};
  int& RajaL{State.Settings.RajaL};
  bool& Vartti{State.Settings.Vartti};
  // The current price model, owned by the state.
  std::unique_ptr<TPorssihinnat>& PriceModel{State.Model};
  std::vector<std::string>& NoPricesText{State.NoPricesText};
  std::string& FetchTrouble{State.FetchTrouble};
  // The drawing of the two paint boxes; it holds the chart's scale of the last paint.
  TOrvantiDisplay Display;
  bool& PricesToday{State.PricesToday};
  bool& StaticDate{State.Settings.StaticDate};
  TDateTime& LastFetch{State.LastFetch};
  bool MayClose = true;
  int& HalvinJakso{State.Settings.HalvinJakso};
  TCheapestWindow& Cheapest{State.Cheapest};
  bool& Ilmoitusalue{State.Settings.Ilmoitusalue};
  bool& Ilmoitukset{State.Settings.Ilmoitukset};
  TNoticeMemory& Notices{State.Notices};
  bool& Fetched{State.Fetched};
  TFetchReport& LastFetchReport{State.LastFetchReport};

  // ---- Start and end ----
  // Start-up: the settings (ReadSettings), the strip's hint, the clock, the model, and a page file
  // named on the command line (its base name taken, the date frozen for this run).
  void FormCreate() override;
  // Shown: ReloadPrices.
  void FormShow() override;
  // Activated: nothing, this window is not pulled back on screen.
  void FormActivate() override;
  // A close request: MayClose, which then becomes true again.
  bool FormCloseQuery();
  // Destroyed: frees the model and saves the placement.
  void FormDestroy();

  // Replaces the model by a new, empty one of the kind Vartti asks for; sets SlotsPerDay. A model
  // whose fetch is still running lives on until the fetch returns.
  void CreateModel();
  // The page files read again (TOrvantiState::Reload), then the whole view shown and painted.
  void ReloadPrices();
  // The caption from the state (TitleOf).
  void UpdateTitle();
  // Asks "Suljetaan ohjelma." with OK and Cancel; true for OK.
  bool ConfirmClose();

  // ---- The clock and the fetch ----
  // The timer's tick (TOrvantiState::Tick): the view shown and painted, then a fetch when one is due.
  void TimerTimer();
  // F5, the menu and a due tick: busy dot, the model's fetch command, the reload. Does nothing
  // while a fetch is already running (the wait keeps handling the window's events).
  void FetchNow();
  bool Fetching() const { return fetching_; }

  // ---- The menu's items, each running its command ----
  void popPaivitaClick() { Run(TCommand::Refresh); }
  void popNordPoolClick() { Run(TCommand::NordPool); }
  void popFinGridClick() { Run(TCommand::FinGrid); }
  void popYlapalkkiAddClick() { Run(TCommand::StripAdd); }
  void popYlapalkkiSubClick() { Run(TCommand::StripSub); }
  void popVarttihinnatClick() { Run(TCommand::QuarterHours); }
  void popIlmoitusalueClick() { Run(TCommand::TrayIcon); }
  void popIlmoituksetClick() { Run(TCommand::Notices); }
  void popAboutClick() { Run(TCommand::About); }
  void popCloseClick() { Run(TCommand::Close); }
  // A length of the "Halvin jakso" submenu (0 for Pois).
  void SetHalvinJakso(int minutes) { Run(TCommand::CheapestLength, minutes); }
  // The menu opens: its check marks from the state.
  void PopupMenuPopup();
  // A key: its command when the modifiers match exactly. Never consumes the key.
  void FormKeyDown(uint16_t& key, TShiftState shift);

  // ---- Events of the window ----
  bool OnCloseQuery() override { return FormCloseQuery(); }
  void OnDestroy() override { FormDestroy(); }
  void OnPaint(TPaintBox box, Canvas& canvas) override;
  void OnMouseDown(TPaintBox box, TMouseButton button, TShiftState shift, int x, int y) override;
  void OnKeyDown(uint16_t& key, TShiftState shift) override { FormKeyDown(key, shift); }
  void OnTimer() override { TimerTimer(); }
  void OnMenuPopup() override { PopupMenuPopup(); }
  void OnMenuClick(const std::string& item) override;
  // A left click on the icon: hides the window when it is the active one on the screen, else
  // brings it to the front.
  void OnTrayClick() override;

 private:
  // The strip's paint box at this height; it also sets the window's smallest client area: the strip
  // and the smallest readable chart below it.
  void SetStripHeight(int height);
  void SetChartHint(const std::string& hint);
  // The strip drawn on canvas, its paint box first given the height of the strip's rows.
  void PaintStrip(Canvas& canvas);
  // A command of the menu or a key: the state's change, its setting written, then what follows.
  void Run(TCommand command, int minutes = 0);
  // After an event at now: the view built once and what changed of it handed to the window and the
  // tray. A reload hands the chart's hint even when unchanged (it replaces a read-out); repaint
  // (a reload or a tick) paints both boxes, sets the title and looks for notices first.
  void ShowState(TDateTime now, bool reloaded, bool repaint);
  void ShowTray(const TOrvantiView& view);
  void PaintBoth(const TDisplayInput& input);
  void FreeModel();
  // The dialog of the price paid: after OK the figures it changed are written and the prices read
  // again.
  void AskTotalPrice();

  PlatformServices& services_;
  TProcessRunner& runner_;
  std::vector<std::string> params_;
  // A model replaced while its fetch command was running; freed when the fetch has returned.
  std::unique_ptr<TPorssihinnat> retiredModel_;
  bool fetching_ = false;
  // What was handed to the window and the tray last, and whether the area was there then.
  TOrvantiView shown_;
  bool trayAvailable_ = false;
};

// The one main window while it exists.
extern TFormOrvanti* FormOrvanti;
