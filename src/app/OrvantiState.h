// The main window's state without a toolkit: the settings, the price model, the clock fields, the
// cheapest window, what the notices have seen and how the last fetch went, and the one update that
// changes them: a message in (a command of the menu or a key, a tick, pages read, a fetch ended, a
// question answered, a click on the icon), the effects the window is to carry out back (write a
// setting, read the pages, fetch, open a web page, ask, show, close). What the window shows of the
// state is OrvantiView's; the form (OrvantiForm) turns the window's events into messages, carries
// out the effects and hands the view to the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Clock.h"
#include "FieldsDialog.h"
#include "FormHost.h"
#include "OrvantiCheapest.h"
#include "OrvantiNotices.h"
#include "OrvantiSettings.h"
#include "OrvantiShownPrices.h"
#include "OrvantiText.h"

// What the user can ask of the window, by the popup menu or a key.
enum class TCommand {
  None,
  Refresh,   // fetch now
  NordPool,  // the web pages
  FinGrid,
  StripAdd,  // one hour more or less in the strip
  StripSub,
  QuarterHours,        // quarter-hour prices on or off
  TrayIcon,            // the notification-area icon on or off
  Notices,             // its notices on or off
  CheapestLength,      // a length of the cheapest window
  TotalPrice,          // the price paid shown instead of the exchange price, or back
  HourlyMeans,         // the hourly means of the quarter prices shown instead of them, or back
  TotalPriceSettings,  // the dialog of the price paid's figures
  About,
  Close,     // close without a question
  AskClose,  // Alt+F4: the question whose answer the close request meets
  Menu,      // open the popup menu
};

// The command of a popup menu item ("popPaivita" ...), None for an item that is no command.
// For the cheapest window's items minutes is the length picked (halvinJakso is the current one).
TCommand CommandOfMenuItem(const std::string& item, int halvinJakso, int& minutes);
// The command of a key with exactly these modifiers, None for any other.
TCommand CommandOfKey(uint16_t key, TShiftState shift);

// The two web pages of the menu, as commands for the process runner.
extern const char kNordPoolCommand[];
extern const char kFinGridCommand[];

// What reaches the window's state: the window's events and the clock, and the ends of what effects
// started. Now is when it came, for every kind.
struct TMessage {
  enum class TKind {
    Shown,               // the window is on the screen: its prices are to be read
    Command,             // a menu item or a key: Command, with Minutes for CheapestLength
    Tick,                // the timer's tick
    PagesRead,           // the model has read its page files: Pages
    FetchEnded,          // the fetch command has ended: Report
    TotalPriceAnswered,  // the price paid's dialog was closed with OK (Accepted) or not: Fields
    CloseAnswered,       // the question before closing was answered OK (Accepted) or not
    TrayClicked,         // a left click on the icon
  };
  TKind Kind = TKind::Tick;
  TFinnishTime Now;
  TCommand Command = TCommand::None;
  int Minutes = 0;
  TPagesRead Pages;
  TFetchReport Report;
  bool Accepted = false;
  std::vector<TDialogField> Fields;
  // The window when the message came: on the screen, the active one, minimised.
  bool Showing = false;
  bool Active = false;
  bool Minimized = false;
};

// What the window is to do for the state, in the order given. Those that end in a message (ReadPages,
// Fetch, AskTotalPrice, AskClose) hand it to Update before the next effect is carried out.
struct TEffect {
  enum class TKind {
    WriteSetting,   // write Key's value of the settings into the settings file
    NewModel,       // replace the model by a new one of the kind the settings ask for (CreateModel)
    ReadPages,      // the model reads its page files at the clock's time; a PagesRead follows
    Fetch,          // the model's fetch command runs; a FetchEnded follows
    Open,           // Text run as a command of its own (a web page)
    AskTotalPrice,  // the price paid's dialog with Fields; a TotalPriceAnswered follows
    AskClose,       // the question before closing; a CloseAnswered follows
    About,          // the About box
    PopupMenu,      // the popup menu by the window
    Close,          // close the window
    // Hand the view to the window and the tray: what changed of it, and the notices it tells. With
    // Repaint both boxes are painted and the title set; with Reloaded the chart's hint is set even
    // when unchanged (it replaces a read-out).
    Show,
    Hide,          // hide the window (the icon brings it back)
    BringToFront,  // show the window, restored, in front
  };
  TKind Kind = TKind::Show;
  TSettingKey Key = TSettingKey::Vaakapalkkeja;
  std::string Text;
  std::vector<TDialogField> Fields;
  bool Repaint = false;
  bool Reloaded = false;

  // An effect of kind; one that writes key; one that shows the view; one that opens command.
  static TEffect Of(TKind kind);
  static TEffect WriteOf(TSettingKey key);
  static TEffect ShowOf(bool reloaded, bool repaint);
  static TEffect OpenOf(const std::string& command);

  bool operator==(const TEffect& other) const;
};

struct TOrvantiState {
  // The settings as read at start-up, with the changes of the commands since (each written back
  // as it is made) and the command line's frozen date (never written).
  TOrvantiSettings Settings;
  // The clock fields of the last reading, as places in today's row of slots: the hour and the
  // quarter hour of the day counted in real time from its midnight (hour * 4 + minute div 15, in
  // both modes, on a day of 24 hours; on the days the clocks change the hours after the change
  // count one more or one less), and the minute of the hour.
  int CurrentHour = 0;
  int CurrentQuarter = 0;
  int CurrentMinute = 0;
  // The hour the clock shows (the title's hour and the fetch hour's).
  int ClockHour = 0;
  // The prices are today's (after any roll-over).
  bool PricesToday = false;
  // The end of the last fetch; 0.0 for none.
  TDateTime LastFetch = 0.0;
  // The current price model, of the kind Settings.Vartti asks for: the exchange prices.
  std::unique_ptr<TPorssihinnat> Model;
  // The page files' base name named on the command line, which every model made takes (the pages of
  // either kind lie beside the file named); empty: the models' own default.
  std::string PageBaseName;
  // Today's midnight at the last reading of the clock: the day of the model's today for the time
  // rules of the transfer fee.
  TDateTime Today = 0.0;
  // The prices shown, made again from Model after every change of it: its hourly means while
  // Settings.Tuntikeskiarvo is on, the totals of those while Settings.Kokonaishinta.Naytetaan is.
  TShownPrices Shown;
  // Why no prices are shown, and what went wrong in the last fetch (see TDisplayInput); set by
  // each reload and by a roll-over that left no prices of today.
  std::vector<std::string> NoPricesText;
  std::string FetchTrouble;
  // The cheapest window of the model at the last reload or tick.
  TCheapestWindow Cheapest;
  // What the notices have seen; what the last look found due, until it is shown.
  TNoticeMemory Notices;
  TNoticeCheck NoticesDue;
  bool NoticesStarted = false;
  // How the last fetch went; Fetched is false until the first one.
  bool Fetched = false;
  TFetchReport LastFetchReport;
  // A fetch has been asked for (a Fetch effect) and has not ended yet: no second one is asked for.
  bool Fetching = false;
  // The answer of the last question before closing; a close request takes it (CloseAllowed).
  bool MayClose = true;

  // Takes the settings and reads the clock at now: the start-up before there is a model.
  void Start(const TOrvantiSettings& settings, const TFinnishTime& now);
  // Slots per day of the model, 24 or 96; 0 without one.
  int ModelSlotsPerDay() const;
  // A new, empty model of the kind Settings.Vartti asks for, made from Settings, with PageBaseName
  // when one is set; the one it replaces is handed back.
  std::unique_ptr<TPorssihinnat> CreateModel();
  void ReadClock(const TFinnishTime& now);
  // A page file named on the command line is shown as it is: no roll-over, no automatic fetch
  // (StaticDate, never written). Its name is the base of the page files of every model made.
  void ShowPageFile(const std::string& name);
  // The day check: the clock read at now, PricesToday, and yesterday's pages rolled over to today
  // (CheckPageDay). A roll-over that leaves no prices of today says so in NoPricesText and clears
  // FetchTrouble: no older prices are shown for it to be told against.
  void CheckDay(const TFinnishTime& now);
  // The prices everything drawn shows, the notices and the cheapest window are of: the totals while
  // they are shown, else ShownSpotModel(); nullptr without a model.
  const TPorssihinnat* ShownModel() const;
  // The exchange prices as shown: the hourly means while they are shown, else Model; nullptr
  // without a model.
  const TPorssihinnat* ShownSpotModel() const;
  // Makes Shown again from Model and the settings.
  void UpdateShownPrices();
  // Searches the cheapest window afresh on the shown prices, in whole hours while the hourly means
  // are shown; true when it changed.
  bool UpdateCheapest();
  // The model's page files have been read at now (read): the statistics after a last good parse,
  // why no prices are shown or what went wrong in the last fetch, then the day check (so that
  // yesterday's pages read again are rolled over before they are shown) and the cheapest window.
  void PagesRead(const TPagesRead& read, const TFinnishTime& now);
  // One tick at now: the day check and the cheapest window, which moves on as the clock enters a
  // new slot. True when a fetch is due (FetchDue); never with a frozen date or without a model.
  bool Tick(const TFinnishTime& now);
  // A fetch has ended at now with report.
  void FetchEnded(const TFetchReport& report, TDateTime now);
  // Both the icon and its notices are on.
  bool NoticesOn() const;
  // Looks for notices due at now (CheckNotices) into NoticesDue and the memory; the first look only
  // counts what is there as seen. True when tomorrow's arrival is to be announced: the setting
  // HuominenIlmoitettu then holds its date, to be written, so that a later start does not announce
  // the same day again.
  bool LookForNotices(TDateTime now);
  // The notices due have been handed to the notification area.
  void NoticesShown();
  // A close request: allowed unless the last question before closing was answered no; that answer
  // counts for one request.
  bool CloseAllowed();
};

// The state's change for message, and what the window is to do for it. Every rule of the window
// is here or below; the form only carries the effects out. Notices found by this update are in
// the view of the state it leaves (and only of that one).
std::vector<TEffect> Update(TOrvantiState& state, const TMessage& message);
