#include "OrvantiForm.h"

#include <cmath>
#include <utility>

#include "KvDialogs.h"
#include "KvFiles.h"
#include "KvStrNum.h"
#include "OrvantiCheapestChart.h"
#include "OrvantiCheapestMenu.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"
#include "OrvantiVersion.h"

int Hakuaika = 14;
TFormOrvanti* FormOrvanti = nullptr;

const char kNordPoolCommand[] =
    "start "
    "https://data.nordpoolgroup.com/auction/day-ahead/"
    "prices?deliveryDate=latest&currency=EUR&aggregation=Hourly&deliveryAreas=FI";
const char kFinGridCommand[] = "start https://www.fingrid.fi/online";

namespace {

const char kSectionOrvanti[] = "Orvanti";
const char kSectionHinnat[] = "Hinnat";
const char kSectionLaskenta[] = "Laskenta";

// The strip shows at most a day's hours after the current one: rows past the end of tomorrow would
// have no price cells.
constexpr int kMaxStripHours = 24;
constexpr int kFirstTickMs = 1000;
constexpr int kTickMs = 120000;
// Automatic fetches are at least this far apart: 15 minutes, 1/96 of a day.
constexpr long long kFetchSpacingMs = 15 * 60 * 1000;
constexpr double kMsPerDay = 86400000.0;

// The page date comes from the page's Latin-1 text; the caption is UTF-8.
std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string DateText(TDateTime t) {
  int year = 0, month = 0, day = 0;
  DecodeDate(t, year, month, day);
  return DayMonthText(static_cast<uint16_t>(month), static_cast<uint16_t>(day));
}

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
  };
  for (const TMenuItemDef& item : CheapestMenuItems(halvinJakso)) items.push_back(item);
  items.push_back({"popAbout", "Tieto&a", "", vkF1, ""});
  items.push_back({"popClose", "Sulje", "", scAlt + vkF4, ""});
  return items;
}

}  // namespace

std::string DayMonthText(uint16_t month, uint16_t day) {
  return std::to_string(day) + "." + std::to_string(month) + ".";
}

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
         "Palaute ja vikailmoitukset projektin kotisivun kautta\n"
         "Vapaa ohjelmisto MIT-lisenssin ehdoin (tiedosto LICENSE)";
}

TFormOrvanti::TFormOrvanti(FormHost& host, const Clock& clock, std::vector<std::string> params)
    : TKvForm(host, clock), params_(std::move(params)) {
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
  FormOrvanti = this;
}

TFormOrvanti::~TFormOrvanti() {
  PriceModel = nullptr;
  if (FormOrvanti == this) FormOrvanti = nullptr;
}

void TFormOrvanti::FormCreate() {
  TKvForm::FormCreate();
  MayClose = true;
  ApplicationTitle = Host.Caption();
  Host.SetTimerInterval(kFirstTickMs);
  Host.SetPaintBoxHeight(TPaintBox::Palkit, 45);
  ScaleStart = 0;
  ScaleEnd = 1;
  ScaleBottom = 0;
  ScaleTop = 1;

  IniFile.Open();
  bool allFound = true;
  auto note = [&allFound](bool found) {
    if (!found) allFound = false;
  };
  note(IniFile.ReadInteger(kSectionOrvanti, "Vaakapalkkeja", 4, Vaakapalkkeja));
  note(IniFile.ReadInteger(kSectionOrvanti, "RajaH", 20, RajaH));
  note(IniFile.ReadInteger(kSectionOrvanti, "RajaM", 12, RajaM));
  note(IniFile.ReadInteger(kSectionOrvanti, "RajaL", 5, RajaL));
  note(IniFile.ReadString(kSectionHinnat, "Hakukomento", DefaultHakukomento(), Hakukomento));
  note(IniFile.ReadString(kSectionHinnat, "HakukomentoQ", DefaultHakukomentoQ(), HakukomentoQ));
  note(IniFile.ReadInteger(kSectionHinnat, "Hakuaika", 14, Hakuaika));
  note(IniFile.ReadBoolean(kSectionHinnat, "Vartti", true, Vartti));
  note(IniFile.ReadBoolean(kSectionLaskenta, "StaticDate", false, StaticDate));
  // Not among the keys written back: the file gets it only when the user picks a length.
  IniFile.ReadInteger(kSectionOrvanti, "HalvinJakso", 0, HalvinJakso);
  if (RajaH < 1) RajaH = 1;
  if (Vaakapalkkeja < 1) Vaakapalkkeja = 1;
  if (Vaakapalkkeja > kMaxStripHours) Vaakapalkkeja = kMaxStripHours;
  if (!allFound) {
    IniFile.WriteInteger(kSectionOrvanti, "Vaakapalkkeja", Vaakapalkkeja);
    IniFile.WriteInteger(kSectionOrvanti, "RajaH", RajaH);
    IniFile.WriteInteger(kSectionOrvanti, "RajaM", RajaM);
    IniFile.WriteInteger(kSectionOrvanti, "RajaL", RajaL);
    IniFile.WriteString(kSectionHinnat, "Hakukomento", Hakukomento);
    IniFile.WriteString(kSectionHinnat, "HakukomentoQ", HakukomentoQ);
    IniFile.WriteInteger(kSectionHinnat, "Hakuaika", Hakuaika);
    IniFile.WriteBoolean(kSectionHinnat, "Vartti", Vartti);
    IniFile.WriteBoolean(kSectionLaskenta, "StaticDate", StaticDate);
  }
  IniFile.Release();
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
    model_ = std::make_unique<TPorssihinnatQ>();
  } else {
    model_ = std::make_unique<TPorssihinnat>();
  }
  PriceModel = model_.get();
  SlotsPerDay = PriceModel->JaksojaPaivassa;
}

namespace {

// The page files' names as the window shows them.
std::string PageNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + Latin1ToUtf8(name);
  return text;
}

// What went wrong in a fetch, in a line or two; nothing when it went well.
std::vector<std::string> FetchFailure(const TFetchReport& report) {
  if (!report.Process.Started) return {"Haku ei käynnistynyt: hakukomentoa ei voitu ajaa."};
  if (report.Process.ExitStatus == 0) return {};
  std::vector<std::string> lines = {"Haku epäonnistui (paluukoodi " + IntToText(report.Process.ExitStatus) +
                                    ")."};
  if (!report.Process.LastErrorLine.empty()) lines.push_back(report.Process.LastErrorLine);
  return lines;
}

}  // namespace

void TFormOrvanti::ReloadPrices() {
  if (!PriceModel) return;
  TPorssihinnat& model = *PriceModel;
  bool parsed = false;
  model.Tyhjenna();
  std::vector<std::string> names;
  if (SlotsPerDay <= 24) {
    names.push_back(model.PerusNimi + ".html");
  } else {
    for (int n = 1; n <= SlotsPerDay / 24; ++n) names.push_back(model.PerusNimi + IntToText(n) + ".html");
  }
  // What the files held, to tell the user why no prices are shown.
  std::vector<std::string> tooLarge, unreadable, withoutPrices, missing;
  std::string unreadableReason;
  for (const std::string& name : names) {
    if (model.LueSivu(name)) parsed = model.Tulkitse();
    switch (model.PageStatus) {
      case TPageStatus::Missing:
        missing.push_back(name);
        break;
      case TPageStatus::TooLarge:
        tooLarge.push_back(name);
        break;
      case TPageStatus::Unreadable:
        unreadable.push_back(name);
        unreadableReason = model.PageError;
        break;
      default:
        withoutPrices.push_back(name);
    }
  }
  if (parsed) model.Laske();

  const std::vector<std::string> failure =
      Fetched ? FetchFailure(LastFetchReport) : std::vector<std::string>{};
  if (!failure.empty()) {
    NoPricesText = failure;
  } else if (!tooLarge.empty()) {
    NoPricesText = {"Sivu on liian suuri (yli 1 MiB): " + PageNames(tooLarge)};
  } else if (!unreadable.empty()) {
    NoPricesText = {"Sivua ei voi lukea: " + PageNames(unreadable), unreadableReason};
  } else if (missing.size() == names.size()) {
    NoPricesText = {"Hintasivuja ei ole vielä: " + PageNames(names), "Haku: F5 tai valikosta Päivitä."};
  } else {
    NoPricesText = {"Sivuilla ei ole hintoja: " + PageNames(withoutPrices)};
  }
  // Shown with the prices: they are older than the fetch, which went wrong or brought pages that
  // had to be put back.
  FetchTrouble.clear();
  if (!failure.empty()) {
    FetchTrouble = "Viimeisin haku epäonnistui; näytetään aiemmin haetut hinnat.";
    for (const std::string& line : failure) FetchTrouble += "\n" + line;
  } else if (Fetched && !LastFetchReport.Restored.empty()) {
    FetchTrouble =
        "Haku toi sivun ilman hintoja; edellinen sivu palautettiin: " + PageNames(LastFetchReport.Restored);
  }
  const bool hasPrices = model.HasPrices();

  CheckDay(LocalClock.Now());
  UpdateCheapest();
  SetChartHint(WithCheapestLine(hasPrices ? FetchTrouble : std::string(), Cheapest, SlotsPerDay));
  UpdateTitle();
  PaintBoth();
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
  return AskOkCancel(ApplicationTitle, "Suljetaan ohjelma.");
}

void TFormOrvanti::ReadClock(TDateTime now) {
  int second = 0, millisecond = 0;
  DecodeTime(now, CurrentHour, CurrentMinute, second, millisecond);
  CurrentQuarter = CurrentHour * 4 + CurrentMinute / 15;
}

void TFormOrvanti::PaintBoth() {
  PaintBoxPalkitPaint(Host.PaintBoxCanvas(TPaintBox::Palkit));
  PaintBoxKayratPaint(Host.PaintBoxCanvas(TPaintBox::Kayrat));
}

void TFormOrvanti::CheckDay(TDateTime now) {
  ReadClock(now);
  if (!PriceModel) return;
  TPorssihinnat& model = *PriceModel;
  const std::string today = DateText(now);
  const bool yesterdayMatch = model.Paivays == DateText(now - 1.0);
  PricesToday = model.Paivays == today;
  if (yesterdayMatch) {
    // The loaded page is the previous day's, so its tomorrow is today.
    if (!StaticDate) {
      model.Paivays = today;
      model.SiirraPaiva();
    }
    model.Laske();
    PricesToday = true;
  }
}

void TFormOrvanti::TimerTimer() {
  Host.SetTimerInterval(kTickMs);
  const TDateTime now = LocalClock.Now();
  CheckDay(now);
  if (!PriceModel) return;
  TPorssihinnat& model = *PriceModel;
  // The window moves on as the clock enters a new slot; a read-out in the tooltip goes with it.
  if (UpdateCheapest())
    SetChartHint(WithCheapestLine(model.HasPrices() ? FetchTrouble : std::string(), Cheapest, SlotsPerDay));
  UpdateTitle();
  PaintBoth();

  if (StaticDate) return;
  const bool wanted = !PricesToday || model.Paivays.empty() || model.Hinta[0][0] == EiHintaa ||
                      (!model.HuomennaTiedossa && CurrentHour >= Hakuaika);
  // Whole milliseconds, so that exactly 15 minutes never passes through a rounding error.
  const long long sinceFetch = std::llround((now - LastFetch) * kMsPerDay);
  if (wanted && sinceFetch > kFetchSpacingMs) FetchNow();
}

void TFormOrvanti::FetchNow() {
  // The wait for the command keeps the window's events flowing, so a tick or a key may ask for a
  // fetch meanwhile; one command at a time is enough.
  if (fetching_ || !PriceModel) return;
  Canvas& chart = Host.PaintBoxCanvas(TPaintBox::Kayrat);
  const int height = Host.PaintBoxHeight(TPaintBox::Kayrat);
  chart.SetPenColor(clBlack);
  chart.SetBrushColor(clBlack);
  chart.Ellipse(0, height - ChartBottomMargin / 2, ChartLeftMargin / 2, height);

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
    LastFetchReport = PriceModel->Hae();
    Fetched = true;
  }
  LastFetch = LocalClock.Now();
  ReloadPrices();
}

void TFormOrvanti::popPaivitaClick() {
  FetchNow();
}

void TFormOrvanti::popNordPoolClick() {
  RunCommand(kNordPoolCommand, 1);
}

void TFormOrvanti::popFinGridClick() {
  RunCommand(kFinGridCommand, 1);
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
  ShowInfo("Orvanti", AboutText(), kMbOk);
}

void TFormOrvanti::popCloseClick() {
  Host.Close();
}

void TFormOrvanti::PopupMenuPopup() {
  Host.SetMenuChecked("popVarttihinnat", Vartti);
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
  if (box == TPaintBox::Palkit) {
    PaintBoxPalkitPaint(canvas);
  } else {
    PaintBoxKayratPaint(canvas);
  }
}

void TFormOrvanti::OnMouseDown(TPaintBox box, TMouseButton, TShiftState, int x, int y) {
  if (box == TPaintBox::Kayrat) PaintBoxKayratMouseDown(x, y, Host.PaintBoxWidth(TPaintBox::Kayrat));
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
