// The main window's logic: start-up and settings, the price model and the reload of the page files,
// the window title, the two-minute update cycle with the day roll-over and the fetch schedule, the
// popup menu and the keys, and the close protocol. Toolkit-free: the window is a FormHost and the
// drawing is a TOrvantiDisplay that the form hands its fields to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Clock.h"
#include "FormHost.h"
#include "KvForms.h"
#include "OrvantiDisplay.h"
#include "OrvantiNotices.h"
#include "OrvantiPageDay.h"
#include "OrvantiSettings.h"
#include "OrvantiText.h"
#include "OrvantiTray.h"
#include "PlatformServices.h"

// Slots per day of the current price model, 24 or 96; 0 until the first model exists. Written only
// by the window's CreateModel; the drawing takes it through its input.
extern int SlotsPerDay;

// The About box's text, lines separated by line feeds.
std::string AboutText();

// The two web pages of the menu, as commands for RunCommand.
extern const char kNordPoolCommand[];
extern const char kFinGridCommand[];

class TFormOrvanti : public TKvForm, private TDisplayWindow, private TrayEvents {
 public:
  // Sets up the window as designed (caption "Orvanti", place and size, strip height 96, the popup
  // menu); the start-up proper is FormCreate. params are the command-line parameters after the
  // program name. Message boxes go through services, the fetch commands and the web pages through
  // runner; clock, services and runner must outlive the form.
  TFormOrvanti(FormHost& host, const Clock& clock, PlatformServices& services, TProcessRunner& runner,
               std::vector<std::string> params);
  ~TFormOrvanti() override;

  // The settings as read at start-up (FormCreate); the models are made from them.
  TOrvantiSettings Settings;
  // Clock fields, set by the start-up and the tick.
  int CurrentHour = 0;
  int CurrentQuarter = 0;  // hour * 4 + minute div 15, in both modes
  int CurrentMinute = 0;
  // The settings that the menu and the command line change while the window runs.
  int Vaakapalkkeja = 4;
  int RajaH = 20;
  int RajaM = 12;
  int RajaL = 5;
  bool Vartti = true;
  // The current price model, owned by the form.
  TPorssihinnat* PriceModel = nullptr;
  // Why no prices are shown, and what went wrong in the last fetch (see TDisplayInput); set after
  // each reload.
  std::vector<std::string> NoPricesText;
  std::string FetchTrouble;
  // The drawing of the two paint boxes; it holds the chart's scale of the last paint.
  TOrvantiDisplay Display{*this};
  // What the drawing is drawn from now: the fields above and SlotsPerDay.
  TDisplayInput DisplayInput() const;

  bool PricesToday = false;
  bool StaticDate = false;
  TDateTime LastFetch = 0.0;
  bool MayClose = true;
  // The length of the cheapest window in minutes (setting "HalvinJakso"); 0 or below is off.
  int HalvinJakso = 0;
  // The cheapest window of the model at the last reload or tick.
  TCheapestWindow Cheapest;
  // The notification-area icon and its notices on or off (settings "Ilmoitusalue", "Ilmoitukset").
  bool Ilmoitusalue = true;
  bool Ilmoitukset = true;
  // What the notices have seen: tomorrow's date from the setting "HuominenIlmoitettu" at start-up.
  TNoticeMemory Notices;
  // How the last fetch went; Fetched is false until the first one.
  bool Fetched = false;
  TFetchReport LastFetchReport;

  // Reads the settings (ReadSettings: all nine window keys written back when any was missing, and
  // JuoksevaPoikkeama), sets the strip's hint, reads the clock, creates the model and takes a page-file base
  // name from the command line.
  void FormCreate() override;
  // ReloadPrices.
  void FormShow() override;
  // Nothing: this window is not pulled back on screen when activated.
  void FormActivate() override;
  // The close permission: MayClose, which then becomes true again.
  bool FormCloseQuery();
  // Frees the model and saves the placement.
  void FormDestroy();

  // Replaces the model by a new, empty one of the kind Vartti asks for, made from Settings; sets
  // SlotsPerDay.
  void CreateModel();
  // Resets the model, reads and parses its page files, computes the statistics when the last parse
  // succeeded, tells why no prices are shown or that the last fetch went wrong (NoPricesText,
  // FetchTrouble and the chart's hint), runs the day check of the tick at once (so a previous
  // day's page read again is rolled over before it is shown), re-titles and repaints.
  void ReloadPrices();
  // "Orvanti " + page date + " klo " + hour, the part after "Orvanti " in parentheses while the
  // prices are not today's; without a page date "Orvanti, ei hintoja, klo " + hour.
  void UpdateTitle();
  // The day check of the tick: reads the clock at now into the clock fields, sets PricesToday and
  // rolls a previous day's page over to today. A page that did not know tomorrow's prices leaves
  // no prices of today after the roll-over: then the page date is cleared, PricesToday is false
  // and NoPricesText says that today's prices are missing (with the last fetch's failure).
  void CheckDay(TDateTime now);
  // The icon as Ilmoitusalue wants it: shown (or updated, when its text, colour or tooltip changed
  // or the notification area has just appeared) with the current price, or removed, bringing back
  // a hidden window that it alone could bring back. Minimising hides the window while the icon is
  // shown in an area there is.
  void UpdateTray();
  // Shows the notices due at now (CheckNotices), when Ilmoitukset and Ilmoitusalue are on; the
  // first call, at the start-up reload, only counts what is there as seen. An announced tomorrow is
  // written to the setting "HuominenIlmoitettu".
  void ShowDueNotices(TDateTime now);
  // Asks "Suljetaan ohjelma." with OK and Cancel; true for OK.
  bool ConfirmClose();

  // One tick of the clock: clock fields, roll-over of the previous day's page, title, repaint and
  // the fetch decision.
  void TimerTimer();
  // Busy dot, the model's fetch command, time stamp, reload. Does nothing while a fetch is already
  // running (the wait keeps handling the window's events, so a tick or a key can ask again).
  void FetchNow();
  bool Fetching() const { return fetching_; }

  void popPaivitaClick();
  void popNordPoolClick();
  void popFinGridClick();
  void popYlapalkkiAddClick();
  void popYlapalkkiSubClick();
  void popVarttihinnatClick();
  // The two switches of the notification area: the setting written at once, then the icon.
  void popIlmoitusalueClick();
  void popIlmoituksetClick();
  void popAboutClick();
  void popCloseClick();
  // A length of the "Halvin jakso" submenu (0 for Pois): written to the settings at once, then a
  // reload as after the other setting commands.
  void SetHalvinJakso(int minutes);
  void PopupMenuPopup();
  // The keys of the window; modifiers must match exactly. Never consumes the key.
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
  void SetStripHeight(int height) override;
  void SetChartHint(const std::string& hint) override;
  void FreeModel();
  void ReadClock(TDateTime now);
  void PaintBoth();
  void WriteVaakapalkkeja();
  void WriteOrvantiSetting(const std::string& key, bool value);
  // The chart's text after a roll-over that left no prices of today; pageDate is the page's own.
  void ShowTodayMissing(const std::string& pageDate);
  // Searches the cheapest window afresh from the model, the clock fields and HalvinJakso; true when
  // it changed.
  bool UpdateCheapest();

  PlatformServices& services_;
  TProcessRunner& runner_;
  std::vector<std::string> params_;
  std::unique_ptr<TPorssihinnat> model_;
  // A model replaced while its fetch command was running; freed when the fetch has returned.
  std::unique_ptr<TPorssihinnat> retiredModel_;
  bool fetching_ = false;
  // What the icon shows now, and whether the area was there when it was given.
  TTrayIcon trayIcon_;
  std::string trayTip_;
  bool trayAvailable_ = false;
  bool minimizeHides_ = false;
  // False until the start-up reload has looked for notices.
  bool noticesStarted_ = false;
};

// The one main window while it exists.
extern TFormOrvanti* FormOrvanti;
