// The main window's logic: start-up and settings, the price model and the reload of the page files,
// the window title, the two-minute update cycle with the day roll-over and the fetch schedule, the
// popup menu and the keys, and the close protocol. Toolkit-free: the window is a FormHost and the
// drawing comes from TOrvantiDisplay.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../display/OrvantiDisplay.h"
#include "../kvlib/KvForms.h"
#include "../platform/Clock.h"
#include "../platform/FormHost.h"
#include "../price/OrvantiText.h"

// The hour from which tomorrow's prices are fetched while they are unknown (setting "Hakuaika").
extern int Hakuaika;

// The date text of the teletext page heading: day "." month "." without leading zeros ("5.1.").
std::string DayMonthText(uint16_t month, uint16_t day);

// The About box's text, lines separated by line feeds.
std::string AboutText();

// The two web pages of the menu, as commands for RunCommand.
extern const char kNordPoolCommand[];
extern const char kFinGridCommand[];

class TFormOrvanti : public TKvForm, public TOrvantiDisplay {
 public:
  // Sets up the window as designed (caption "Orvanti", place and size, strip height 96, the popup
  // menu); the start-up proper is FormCreate. params are the command-line parameters after the
  // program name; clock must outlive the form.
  TFormOrvanti(FormHost& host, const Clock& clock, std::vector<std::string> params);
  ~TFormOrvanti() override;

  // CurrentHour, CurrentQuarter, CurrentMinute, Vaakapalkkeja, RajaH, RajaM, RajaL, Vartti,
  // PriceModel and the chart scale are TOrvantiDisplay's.
  bool PricesToday = false;
  bool StaticDate = false;
  TDateTime LastFetch = 0.0;
  bool MayClose = true;
  // The length of the cheapest window in minutes (setting "HalvinJakso"); 0 or below is off.
  int HalvinJakso = 0;
  // How the last fetch went; Fetched is false until the first one.
  bool Fetched = false;
  TFetchReport LastFetchReport;

  // Reads the settings (writing all nine window keys back when any was missing), sets the strip's
  // hint, reads the clock, creates the model and takes a page-file base name from the command line.
  void FormCreate() override;
  // ReloadPrices.
  void FormShow() override;
  // Nothing: this window is not pulled back on screen when activated.
  void FormActivate() override;
  // The close permission: MayClose, which then becomes true again.
  bool FormCloseQuery();
  // Frees the model and saves the placement.
  void FormDestroy();

  // Replaces the model by a new, empty one of the kind Vartti asks for; sets SlotsPerDay.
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
  // rolls a previous day's page over to today.
  void CheckDay(TDateTime now);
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

 protected:
  void SetStripHeight(int height) override;
  void SetChartHint(const std::string& hint) override;

 private:
  void FreeModel();
  void ReadClock(TDateTime now);
  void PaintBoth();
  void WriteVaakapalkkeja();
  // Searches the cheapest window afresh from the model, the clock fields and HalvinJakso; true when
  // it changed.
  bool UpdateCheapest();

  std::vector<std::string> params_;
  std::unique_ptr<TPorssihinnat> model_;
  // A model replaced while its fetch command was running; freed when the fetch has returned.
  std::unique_ptr<TPorssihinnat> retiredModel_;
  bool fetching_ = false;
};

// The one main window while it exists.
extern TFormOrvanti* FormOrvanti;
