// The main window: a thin adapter between the window's events and its state. Each event becomes a
// message to the state's Update (OrvantiState: every rule), whose effects are carried out here:
// files read and written, the fetch run, questions asked, and the view of the state (OrvantiView)
// built once and what changed of it handed to the window (FormHost), the drawing (TOrvantiDisplay)
// and the notification area (TrayHost). Toolkit-free.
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

  // The window's fields, by their own names: each is the state's, read-only here (the state changes
  // only through Update).
  const TOrvantiSettings& Settings{State.Settings};
  const int& CurrentHour{State.CurrentHour};
  const int& CurrentQuarter{State.CurrentQuarter};  // hour * 4 + minute div 15, in both modes
  const int& CurrentMinute{State.CurrentMinute};
  const int& Vaakapalkkeja{State.Settings.Vaakapalkkeja};
  const int& RajaH{State.Settings.RajaH};
  const int& RajaM{State.Settings.RajaM};
  const int& RajaL{State.Settings.RajaL};
  const bool& Vartti{State.Settings.Vartti};
  // The current price model, owned by the state.
  const std::unique_ptr<TPorssihinnat>& PriceModel{State.Model};
  const std::vector<std::string>& NoPricesText{State.NoPricesText};
  const std::string& FetchTrouble{State.FetchTrouble};
  // The drawing of the two paint boxes; it holds the chart's scale of the last paint.
  TOrvantiDisplay Display;
  const bool& PricesToday{State.PricesToday};
  const bool& StaticDate{State.Settings.StaticDate};
  const TDateTime& LastFetch{State.LastFetch};
  const bool& MayClose{State.MayClose};
  const int& HalvinJakso{State.Settings.HalvinJakso};
  const TCheapestWindow& Cheapest{State.Cheapest};
  const bool& Ilmoitusalue{State.Settings.Ilmoitusalue};
  const bool& Ilmoitukset{State.Settings.Ilmoitukset};
  const TNoticeMemory& Notices{State.Notices};
  const bool& Fetched{State.Fetched};
  const TFetchReport& LastFetchReport{State.LastFetchReport};

  // ---- Start and end ----
  // Start-up: the settings (ReadSettings), the strip's hint, the clock, the model, and a page file
  // named on the command line (its base name taken, the date frozen for this run).
  void FormCreate() override;
  // Shown: the message Shown (the prices read).
  void FormShow() override;
  // Activated: nothing, this window is not pulled back on screen.
  void FormActivate() override;
  // A close request: the state's CloseAllowed.
  bool FormCloseQuery();
  // Destroyed: frees the model and saves the placement.
  void FormDestroy();

  // Replaces the model by a new, empty one of the kind Vartti asks for; sets SlotsPerDay. A model
  // whose fetch is still running lives on until the fetch returns.
  void CreateModel();
  // The page files read again (the effect ReadPages), then the whole view shown and painted.
  void ReloadPrices();
  // The caption from the state (TitleOf).
  void UpdateTitle();

  // ---- The clock and the fetch ----
  // The timer's tick: the message Tick (the view shown and painted, then a fetch when one is due).
  void TimerTimer();
  // F5 and the menu's Päivitä: the command Refresh (busy dot, the model's fetch command, the
  // reload), which asks for nothing while a fetch is already running (its wait keeps handling the
  // window's events).
  void FetchNow();
  bool Fetching() const { return State.Fetching; }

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
  // The message handed to the state's Update with the clock's time and the window's state, and its
  // effects carried out.
  void Dispatch(TMessage message);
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
  // A command of the menu or a key.
  void Run(TCommand command, int minutes = 0);
  // Carries out one effect of an update.
  void Carry(const TEffect& effect);
  // The effect Fetch: the busy dot, the model's fetch command, then the message FetchEnded.
  void Fetch();
  // The effect Show: the view built once and what changed of it handed to the window and the tray,
  // then its notices. Reloaded hands the chart's hint even when unchanged (it replaces a read-out);
  // repaint paints both boxes and sets the title.
  void ShowState(bool reloaded, bool repaint);
  void ShowTray(const TOrvantiView& view);
  void PaintBoth(const TDisplayInput& input);
  void FreeModel();

  PlatformServices& services_;
  TProcessRunner& runner_;
  std::vector<std::string> params_;
  // A model replaced while its fetch command was running; freed when the fetch has returned.
  std::unique_ptr<TPorssihinnat> retiredModel_;
  // The fetch command is running (the model it belongs to must live until it returns).
  bool fetchRunning_ = false;
  // What was handed to the window and the tray last, and whether the area was there then.
  TOrvantiView shown_;
  bool trayAvailable_ = false;
};

// The one main window while it exists.
extern TFormOrvanti* FormOrvanti;
