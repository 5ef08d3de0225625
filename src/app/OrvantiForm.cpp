#include "OrvantiForm.h"

#include <cmath>
#include <utility>

#include "KvDialogs.h"
#include "KvFiles.h"
#include "KvStrNum.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiCheapestMenu.h"
#include "OrvantiSchedule.h"
#include "OrvantiStatus.h"
#include "OrvantiText.h"
#include "OrvantiTextFit.h"
#include "OrvantiTextQ.h"
#include "OrvantiVersion.h"

int SlotsPerDay = 0;
TFormOrvanti* FormOrvanti = nullptr;

const char kNordPoolCommand[] =
    "start "
    "https://data.nordpoolgroup.com/auction/day-ahead/"
    "prices?deliveryDate=latest&currency=EUR&aggregation=Hourly&deliveryAreas=FI";
const char kFinGridCommand[] = "start https://www.fingrid.fi/online";

namespace {

const char kSectionOrvanti[] = "Orvanti";
const char kSectionHinnat[] = "Hinnat";

constexpr int kFirstTickMs = 1000;
constexpr int kTickMs = 120000;

std::vector<TMenuItemDef> PopupMenuItems(int halvinJakso) {
  std::vector<TMenuItemDef> items = {
      {"popPaivita", "&Päivitä", "Päivitetään hinnat netistä", vkF5, ""},
      {"N1", "-", "", 0, ""},
      {"popNordPool", "&NordPool web", "NordPool-hinnat netissä", 0, ""},
      {"popFinGrid", "&FinGrid web", "FinGrid-verkon tila netissä", 0, ""},
      {"N2", "-", "", 0, ""},
      {"Asetukset1", "A&setukset", "", 0, ""},
      {"popYlapalkkiAdd", "Yläpalkki &lisää", "", scAlt + 'A', "Asetukset1"},
      {"popYlapalkkiSub", "Yläpalkki vä&hennä", "", scAlt + 'S', "Asetukset1"},
      {"popVarttihinnat", "&Varttihinnat", "", scAlt + 'Q', "Asetukset1"},
      {"popIlmoitusalue", "Ilmoitusalueen kuvake", "", 0, "Asetukset1"},
      {"popIlmoitukset", "Ilmoitukset", "", 0, "Asetukset1"},
  };
  for (const TMenuItemDef& item : CheapestMenuItems(halvinJakso)) items.push_back(item);
  items.push_back({"popAbout", "Tieto&a", "", vkF1, ""});
  items.push_back({"popClose", "Sulje", "", scAlt + vkF4, ""});
  return items;
}

}  // namespace

std::string AboutText() {
  return "Orvantin hinnat YLE:n TekstiTV-sivulta 188/189.\n"
         "\n"
         "Yläreunassa lähimpien tuntien hinnat värikoodattuna.\n"
         "Alareunassa kuluvan (tummalla) ja seuraavan \n"
         "(vaalealla) päivän tunti/varttikohtaiset hinnat \n"
         "keskiarvo- ja maksimikäyrineen.\n"
         "\n"
         "Versio " +
         std::string(kOrvantiVersion) + "  " + kOrvantiReleaseDate +
         "\n"
         "Orvanti-kehitysryhmä\n"
         "Kotisivu, palaute ja vikailmoitukset: " +
         kOrvantiHomePage +
         "\n"
         "Vapaa ohjelmisto MIT-lisenssin ehdoin (tiedosto " +
         kOrvantiLicenceFile + ")";
}

TFormOrvanti::TFormOrvanti(FormHost& host, const Clock& clock, PlatformServices& services,
                           TProcessRunner& runner, std::vector<std::string> params)
    : TKvForm(host, clock), services_(services), runner_(runner), params_(std::move(params)) {
  // The design values; the stored placement replaces position and size in FormCreate.
  Host.SetCaption("Orvanti");
  Host.SetLeft(94);
  Host.SetTop(112);
  Host.SetWidth(386);
  Host.SetHeight(256);
  Host.SetPaintBoxHeight(TPaintBox::Palkit, 96);
  Host.SetHint(TPaintBox::Palkit, "Kuluvan ja 3:n seuraavan tunnin hinnat");
  Host.DefineMenu(PopupMenuItems(HalvinJakso));
  Host.SetTimerInterval(kFirstTickMs);
  Host.Tray().SetEvents(this);
  FormOrvanti = this;
}

TFormOrvanti::~TFormOrvanti() {
  Host.Tray().SetEvents(nullptr);
  PriceModel = nullptr;
  if (FormOrvanti == this) FormOrvanti = nullptr;
}

void TFormOrvanti::FormCreate() {
  TKvForm::FormCreate();
  MayClose = true;
  ApplicationTitle = Host.Caption();
  Host.SetTimerInterval(kFirstTickMs);
  Host.SetPaintBoxHeight(TPaintBox::Palkit, 45);
  Display.ScaleStart = 0;
  Display.ScaleEnd = 1;
  Display.ScaleBottom = 0;
  Display.ScaleTop = 1;

  Settings = ReadSettings();
  Vaakapalkkeja = Settings.Vaakapalkkeja;
  RajaH = Settings.RajaH;
  RajaM = Settings.RajaM;
  RajaL = Settings.RajaL;
  Vartti = Settings.Vartti;
  StaticDate = Settings.StaticDate;
  HalvinJakso = Settings.HalvinJakso;
  Ilmoitusalue = Settings.Ilmoitusalue;
  Ilmoitukset = Settings.Ilmoitukset;
  Notices.TomorrowSeen = NoticeDateOfText(Settings.HuominenIlmoitettu);
  if (CheapestMenuHasOwnItem(HalvinJakso)) Host.DefineMenu(PopupMenuItems(HalvinJakso));

  Host.SetHint(TPaintBox::Palkit,
               "Kuluvan ja " + IntToText(Vaakapalkkeja - 1) +
                   ":n seuraavan tunnin hinnat.\nYläreunassa kuluvan tunnin minuuttiviiva");
  ReadClock(LocalClock.Now());
  LastFetch = 0.0;
  CreateModel();
  // A page file named on the command line is shown as it is: no roll-over, no automatic fetch.
  if (!params_.empty() && FileExists(params_[0])) {
    StaticDate = true;
    PriceModel->PerusNimi = params_[0];
  }
}

void TFormOrvanti::FormShow() {
  ReloadPrices();
}

void TFormOrvanti::FormActivate() {}

bool TFormOrvanti::FormCloseQuery() {
  const bool canClose = MayClose;
  MayClose = true;
  return canClose;
}

void TFormOrvanti::FormDestroy() {
  FreeModel();
  SavePlacement();
}

void TFormOrvanti::FreeModel() {
  PriceModel = nullptr;
  // The model whose fetch command is still running stays alive until its Hae has returned.
  if (fetching_ && !retiredModel_) {
    retiredModel_ = std::move(model_);
  } else {
    model_.reset();
  }
}

void TFormOrvanti::CreateModel() {
  FreeModel();
  if (Vartti) {
    model_ = std::make_unique<TPorssihinnatQ>(Settings);
  } else {
    model_ = std::make_unique<TPorssihinnat>(Settings);
  }
  PriceModel = model_.get();
  SlotsPerDay = PriceModel->JaksojaPaivassa;
}

void TFormOrvanti::ReloadPrices() {
  if (!PriceModel) return;
  TPorssihinnat& model = *PriceModel;
  const TPagesRead read = model.ReadPages();
  if (read.Parsed) model.Laske();
  // What the files held, to tell the user why no prices are shown.
  const TPagesFound found = PagesFound(read);

  const std::vector<std::string> failure =
      Fetched ? FetchFailure(LastFetchReport) : std::vector<std::string>{};
  NoPricesText = WhyNoPrices(failure, found);
  // Shown with the prices: they are older than the fetch, which went wrong or brought pages that
  // had to be put back, or some pages were left out as older than the others.
  FetchTrouble =
      FetchTroubleText(failure, Fetched ? LastFetchReport.Restored : std::vector<std::string>{}, found);
  const TDateTime now = LocalClock.Now();
  CheckDay(now);
  // After the day check: a roll-over that found no prices of today leaves none.
  const bool hasPrices = model.HasPrices();
  UpdateCheapest();
  // Without prices the chart says why, and its tooltip has the whole of it.
  SetChartHint(WithCheapestLine(hasPrices ? FetchTrouble : JoinLines(NoPricesText), Cheapest, SlotsPerDay));
  UpdateTitle();
  PaintBoth();
  UpdateTray();
  ShowDueNotices(now);
}

void TFormOrvanti::UpdateTitle() {
  const std::string date = PriceModel ? Latin1ToUtf8(PriceModel->Paivays) : std::string();
  const std::string hour = IntToTextPadded(CurrentHour, 2);
  if (date.empty()) {
    Host.SetCaption("Orvanti, ei hintoja, klo " + hour);
    return;
  }
  std::string text = date + " klo " + hour;
  if (!PricesToday) text = "(" + text + ")";
  Host.SetCaption("Orvanti " + text);
}

bool TFormOrvanti::ConfirmClose() {
  return AskOkCancel(services_, ApplicationTitle, "Suljetaan ohjelma.");
}

void TFormOrvanti::ReadClock(TDateTime now) {
  int second = 0, millisecond = 0;
  DecodeTime(now, CurrentHour, CurrentMinute, second, millisecond);
  CurrentQuarter = CurrentHour * 4 + CurrentMinute / 15;
}

TDisplayInput TFormOrvanti::DisplayInput() const {
  TDisplayInput input;
  input.CurrentHour = CurrentHour;
  input.CurrentQuarter = CurrentQuarter;
  input.CurrentMinute = CurrentMinute;
  input.Vaakapalkkeja = Vaakapalkkeja;
  input.RajaH = RajaH;
  input.RajaM = RajaM;
  input.RajaL = RajaL;
  input.SlotsPerDay = SlotsPerDay;
  input.PriceModel = PriceModel;
  input.NoPricesText = NoPricesText;
  input.FetchTrouble = FetchTrouble;
  input.Cheapest = Cheapest;
  return input;
}

void TFormOrvanti::PaintBoth() {
  OnPaint(TPaintBox::Palkit, Host.PaintBoxCanvas(TPaintBox::Palkit));
  OnPaint(TPaintBox::Kayrat, Host.PaintBoxCanvas(TPaintBox::Kayrat));
}

void TFormOrvanti::CheckDay(TDateTime now) {
  ReadClock(now);
  if (!PriceModel) return;
  TPorssihinnat& model = *PriceModel;
  const TPageDay day = PageDayOf(model, now, StaticDate);
  PricesToday = day == TPageDay::Today;
  if (day == TPageDay::Yesterday) {
    // The loaded page is the previous day's, so its tomorrow is today.
    if (!StaticDate) {
      const std::string pageDate = model.Paivays;
      if (!RollOverToToday(model, now)) {
        // The page did not know today's prices yet (they were published late or not at all): the
        // window shows no prices and no date, and the fetch decision wants today's page at once.
        ShowTodayMissing(pageDate);
        return;
      }
    } else {
      model.Laske();
    }
    PricesToday = true;
  }
}

void TFormOrvanti::ShowTodayMissing(const std::string& pageDate) {
  NoPricesText =
      WhyNoPricesOfToday(pageDate, Fetched ? FetchFailure(LastFetchReport) : std::vector<std::string>{});
  // No prices are shown, so there are no older prices for the failure to be told against.
  FetchTrouble.clear();
  SetChartHint(JoinLines(NoPricesText));
}

void TFormOrvanti::TimerTimer() {
  Host.SetTimerInterval(kTickMs);
  const TDateTime now = LocalClock.Now();
  CheckDay(now);
  if (!PriceModel) return;
  TPorssihinnat& model = *PriceModel;
  // The window moves on as the clock enters a new slot; a read-out in the tooltip goes with it.
  if (UpdateCheapest())
    SetChartHint(
        WithCheapestLine(model.HasPrices() ? FetchTrouble : JoinLines(NoPricesText), Cheapest, SlotsPerDay));
  UpdateTitle();
  PaintBoth();
  UpdateTray();
  ShowDueNotices(now);

  if (StaticDate) return;
  if (FetchDue(model, PricesToday, CurrentHour, Settings.Hakuaika, now, LastFetch)) FetchNow();
}

void TFormOrvanti::FetchNow() {
  // The wait for the command keeps the window's events flowing, so a tick or a key may ask for a
  // fetch meanwhile; one command at a time is enough.
  if (fetching_ || !PriceModel) return;
  Display.DrawBusyDot(Host.PaintBoxCanvas(TPaintBox::Kayrat), Host.PaintBoxHeight(TPaintBox::Kayrat));

  struct FetchScope {
    TFormOrvanti& form;
    explicit FetchScope(TFormOrvanti& f) : form(f) { form.fetching_ = true; }
    ~FetchScope() {
      form.fetching_ = false;
      form.retiredModel_.reset();
    }
  };
  {
    FetchScope scope(*this);
    LastFetchReport = PriceModel->Hae(runner_);
    Fetched = true;
  }
  LastFetch = LocalClock.Now();
  ReloadPrices();
}

void TFormOrvanti::popPaivitaClick() {
  FetchNow();
}

void TFormOrvanti::popNordPoolClick() {
  RunCommand(runner_, kNordPoolCommand, 1);
}

void TFormOrvanti::popFinGridClick() {
  RunCommand(runner_, kFinGridCommand, 1);
}

void TFormOrvanti::WriteVaakapalkkeja() {
  IniFile.Open();
  IniFile.WriteInteger(kSectionOrvanti, "Vaakapalkkeja", Vaakapalkkeja);
  IniFile.Release();
}

void TFormOrvanti::popYlapalkkiAddClick() {
  Vaakapalkkeja = Vaakapalkkeja + 1;
  if (Vaakapalkkeja > kMaxStripHours) Vaakapalkkeja = kMaxStripHours;
  if (Vaakapalkkeja < 0) Vaakapalkkeja = 0;
  WriteVaakapalkkeja();
  ReloadPrices();
}

void TFormOrvanti::popYlapalkkiSubClick() {
  Vaakapalkkeja = Vaakapalkkeja - 1;
  if (Vaakapalkkeja < 0) Vaakapalkkeja = 0;
  WriteVaakapalkkeja();
  ReloadPrices();
}

void TFormOrvanti::WriteOrvantiSetting(const std::string& key, bool value) {
  IniFile.Open();
  IniFile.WriteBoolean(kSectionOrvanti, key, value);
  IniFile.Release();
}

void TFormOrvanti::popIlmoitusalueClick() {
  Ilmoitusalue = !Ilmoitusalue;
  WriteOrvantiSetting("Ilmoitusalue", Ilmoitusalue);
  UpdateTray();
}

void TFormOrvanti::popIlmoituksetClick() {
  Ilmoitukset = !Ilmoitukset;
  WriteOrvantiSetting("Ilmoitukset", Ilmoitukset);
}

void TFormOrvanti::UpdateTray() {
  TrayHost& tray = Host.Tray();
  const bool available = tray.Available();
  // Without an icon to bring it back, a minimised window keeps its taskbar button.
  const bool hides = Ilmoitusalue && available;
  if (hides != minimizeHides_) {
    minimizeHides_ = hides;
    Host.SetMinimizeHides(hides);
  }
  if (!Ilmoitusalue) {
    if (!tray.IconShown()) return;
    tray.RemoveIcon();
    if (!Host.Showing()) Host.BringToFront();
    return;
  }
  const TDisplayInput input = DisplayInput();
  const TTrayIcon icon = TrayIconOf(input, PricesToday);
  const std::string tip = TrayTip(input, PricesToday, tray.MaxTipLength());
  if (tray.IconShown() && icon == trayIcon_ && tip == trayTip_ && available == trayAvailable_) return;
  trayIcon_ = icon;
  trayTip_ = tip;
  trayAvailable_ = available;
  tray.ShowIcon([icon](Canvas& canvas, int size) { DrawTrayIcon(canvas, size, icon); }, tip);
}

void TFormOrvanti::ShowDueNotices(TDateTime now) {
  if (!PriceModel) return;
  const bool startUp = !noticesStarted_;
  noticesStarted_ = true;
  const TNoticeCheck check = CheckNotices(Notices, *PriceModel, PricesToday, now, Cheapest, startUp);
  Notices = check.Memory;
  if (!Ilmoitukset || !Ilmoitusalue) return;
  if (check.TomorrowArrived) {
    Host.Tray().Notify("Orvanti", TomorrowNoticeText(DisplayInput()));
    // So that a later start does not announce the same day again.
    IniFile.Open();
    IniFile.WriteString(kSectionOrvanti, "HuominenIlmoitettu", NoticeDateText(Notices.TomorrowSeen));
    IniFile.Release();
  }
  if (check.WindowBegins) Host.Tray().Notify("Orvanti", CheapestBeginsNoticeText(Cheapest));
}

void TFormOrvanti::OnTrayClick() {
  if (Host.Showing() && Host.IsActive() && Host.WindowState() != TWindowState::wsMinimized) {
    Host.Hide();
  } else {
    Host.BringToFront();
  }
}

void TFormOrvanti::popVarttihinnatClick() {
  Vartti = !Vartti;
  IniFile.Open();
  IniFile.WriteBoolean(kSectionHinnat, "Vartti", Vartti);
  IniFile.Release();
  CreateModel();
  ReloadPrices();
}

bool TFormOrvanti::UpdateCheapest() {
  const TCheapestWindow before = Cheapest;
  Cheapest = PriceModel ? FindCheapestWindow(*PriceModel, CurrentQuarter, PricesToday, HalvinJakso)
                        : TCheapestWindow();
  return Cheapest != before;
}

void TFormOrvanti::SetHalvinJakso(int minutes) {
  HalvinJakso = minutes;
  IniFile.Open();
  IniFile.WriteInteger(kSectionOrvanti, "HalvinJakso", HalvinJakso);
  IniFile.Release();
  // The item of a length the list lacks comes and goes with it.
  Host.DefineMenu(PopupMenuItems(HalvinJakso));
  ReloadPrices();
}

void TFormOrvanti::popAboutClick() {
  ShowInfo(services_, "Orvanti", AboutText(), kMbOk);
}

void TFormOrvanti::popCloseClick() {
  Host.Close();
}

void TFormOrvanti::PopupMenuPopup() {
  Host.SetMenuChecked("popVarttihinnat", Vartti);
  Host.SetMenuChecked("popIlmoitusalue", Ilmoitusalue);
  Host.SetMenuChecked("popIlmoitukset", Ilmoitukset);
  for (const auto& check : CheapestMenuChecks(HalvinJakso)) Host.SetMenuChecked(check.first, check.second);
}

void TFormOrvanti::FormKeyDown(uint16_t& key, TShiftState shift) {
  if (shift == ssNone) {
    if (key == vkF1) {
      popAboutClick();
    } else if (key == vkF5) {
      FetchNow();
    } else if (key == vkF10) {
      Host.PopupMenu(Host.Left() + 20, Host.Top() + 50);
    }
  } else if (shift == ssCtrl) {
    if (key == vkAdd) {
      popYlapalkkiAddClick();
    } else if (key == vkSubtract) {
      popYlapalkkiSubClick();
    }
  } else if (shift == ssAlt) {
    if (key == vkF4) {
      MayClose = ConfirmClose();
    } else if (key == 'Q') {
      popVarttihinnatClick();
    } else if (key == 'A') {
      popYlapalkkiAddClick();
    } else if (key == 'S') {
      popYlapalkkiSubClick();
    }
  }
}

void TFormOrvanti::OnPaint(TPaintBox box, Canvas& canvas) {
  Display.Input = DisplayInput();
  if (box == TPaintBox::Palkit) {
    Display.PaintBoxPalkitPaint(canvas);
  } else {
    Display.PaintBoxKayratPaint(canvas);
  }
}

void TFormOrvanti::OnMouseDown(TPaintBox box, TMouseButton, TShiftState, int x, int y) {
  if (box != TPaintBox::Kayrat) return;
  Display.Input = DisplayInput();
  Display.PaintBoxKayratMouseDown(x, y, Host.PaintBoxWidth(TPaintBox::Kayrat));
}

void TFormOrvanti::OnMenuClick(const std::string& item) {
  if (item == "popPaivita") {
    popPaivitaClick();
  } else if (item == "popNordPool") {
    popNordPoolClick();
  } else if (item == "popFinGrid") {
    popFinGridClick();
  } else if (item == "popYlapalkkiAdd") {
    popYlapalkkiAddClick();
  } else if (item == "popYlapalkkiSub") {
    popYlapalkkiSubClick();
  } else if (item == "popVarttihinnat") {
    popVarttihinnatClick();
  } else if (item == "popIlmoitusalue") {
    popIlmoitusalueClick();
  } else if (item == "popIlmoitukset") {
    popIlmoituksetClick();
  } else if (item == "popAbout") {
    popAboutClick();
  } else if (item == "popClose") {
    popCloseClick();
  } else if (int minutes = 0; CheapestMenuLength(item, HalvinJakso, minutes)) {
    SetHalvinJakso(minutes);
  }
}

void TFormOrvanti::SetStripHeight(int height) {
  Host.SetPaintBoxHeight(TPaintBox::Palkit, height);
}

void TFormOrvanti::SetChartHint(const std::string& hint) {
  Host.SetHint(TPaintBox::Kayrat, hint);
}
