#include "OrvantiForm.h"

#include <utility>

#include "KvDialogs.h"
#include "KvFiles.h"
#include "KvStrNum.h"
#include "OrvantiTotalDialog.h"
#include "OrvantiVersion.h"

int SlotsPerDay = 0;
TFormOrvanti* FormOrvanti = nullptr;

const char kNordPoolCommand[] =
    "start "
    "https://data.nordpoolgroup.com/auction/day-ahead/"
    "prices?deliveryDate=latest&currency=EUR&aggregation=Hourly&deliveryAreas=FI";
const char kFinGridCommand[] = "start https://www.fingrid.fi/online";

namespace {

constexpr int kFirstTickMs = 1000;
constexpr int kTickMs = 120000;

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
  SetStripHeight(96);
  Host.SetHint(TPaintBox::Palkit, "Kuluvan ja 3:n seuraavan tunnin hinnat");
  shown_.Menu = MenuOf(HalvinJakso);
  Host.DefineMenu(shown_.Menu);
  Host.SetTimerInterval(kFirstTickMs);
  Host.Tray().SetEvents(this);
  FormOrvanti = this;
}

TFormOrvanti::~TFormOrvanti() {
  Host.Tray().SetEvents(nullptr);
  if (FormOrvanti == this) FormOrvanti = nullptr;
}

// ---- Start and end ----

void TFormOrvanti::FormCreate() {
  TKvForm::FormCreate();
  MayClose = true;
  ApplicationTitle = Host.Caption();
  Host.SetTimerInterval(kFirstTickMs);
  SetStripHeight(45);
  Display.ScaleStart = 0;
  Display.ScaleEnd = 1;
  Display.ScaleBottom = 0;
  Display.ScaleTop = 1;

  State.Start(ReadSettings(), LocalClock.NowFinnish());
  // A length that the submenu lacks gets an item of its own.
  const std::vector<TMenuItemDef> menu = MenuOf(HalvinJakso);
  if (!SameMenu(menu, shown_.Menu)) {
    shown_.Menu = menu;
    Host.DefineMenu(menu);
  }
  Host.SetHint(TPaintBox::Palkit,
               "Kuluvan ja " + IntToText(Vaakapalkkeja - 1) +
                   ":n seuraavan tunnin hinnat.\nYläreunassa kuluvan tunnin minuuttiviiva");
  CreateModel();
  // A page file named on the command line is shown as it is: no roll-over, no automatic fetch. Its
  // name is the base of the page files in either mode.
  if (!params_.empty() && FileExists(params_[0])) {
    StaticDate = true;
    State.PageBaseName = params_[0];
    PriceModel->PerusNimi = State.PageBaseName;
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
  // The model whose fetch command is still running stays alive until its Hae has returned.
  if (fetching_ && !retiredModel_) {
    retiredModel_ = std::move(State.Model);
  } else {
    State.Model.reset();
  }
}

void TFormOrvanti::CreateModel() {
  FreeModel();
  State.CreateModel();
  SlotsPerDay = State.ModelSlotsPerDay();
}

void TFormOrvanti::ReloadPrices() {
  if (!PriceModel) return;
  const TFinnishTime now = LocalClock.NowFinnish();
  State.Reload(now);
  ShowState(now.Local, true, true);
}

void TFormOrvanti::UpdateTitle() {
  Host.SetCaption(TitleOf(State));
}

bool TFormOrvanti::ConfirmClose() {
  return AskOkCancel(services_, ApplicationTitle, "Suljetaan ohjelma.");
}

// ---- The clock and the fetch ----

void TFormOrvanti::TimerTimer() {
  Host.SetTimerInterval(kTickMs);
  const TFinnishTime now = LocalClock.NowFinnish();
  const bool fetchDue = State.Tick(now);
  if (!PriceModel) return;
  ShowState(now.Local, false, true);
  if (fetchDue) FetchNow();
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
  TFetchReport report;
  {
    FetchScope scope(*this);
    report = PriceModel->Hae(runner_);
  }
  State.FetchEnded(report, LocalClock.Now());
  ReloadPrices();
}

// ---- Commands of the menu and the keys ----

void TFormOrvanti::Run(TCommand command, int minutes) {
  switch (command) {
    case TCommand::Refresh:
      FetchNow();
      return;
    case TCommand::NordPool:
      RunCommand(runner_, kNordPoolCommand, 1);
      return;
    case TCommand::FinGrid:
      RunCommand(runner_, kFinGridCommand, 1);
      return;
    case TCommand::About:
      ShowInfo(services_, "Orvanti", AboutText(), kMbOk);
      return;
    case TCommand::Close:
      Host.Close();
      return;
    case TCommand::AskClose:
      MayClose = ConfirmClose();
      return;
    case TCommand::Menu:
      Host.PopupMenu(Host.Left() + 20, Host.Top() + 50);
      return;
    case TCommand::TotalPriceSettings:
      AskTotalPrice();
      return;
    default:
      break;
  }
  const TCommandEffect effect = State.Apply(command, minutes);
  if (!effect.Setting) return;
  WriteSetting(Settings, effect.Key);
  if (effect.NewModel) CreateModel();
  if (effect.Reload) {
    ReloadPrices();
  } else {
    ShowState(LocalClock.Now(), false, false);
  }
}

void TFormOrvanti::AskTotalPrice() {
  std::vector<TDialogField> fields = TotalPriceFields(Settings.Kokonaishinta);
  if (!services_.AskFields(kTotalPriceDialogCaption, fields, CheckTotalPriceFields)) return;
  const TOrvantiSettings before = Settings;
  Settings.Kokonaishinta = TotalPriceOfFields(fields, Settings.Kokonaishinta);
  // Only what the dialog changed: a key that the user edits in the file meanwhile keeps the file's
  // value.
  for (TSettingKey key : ChangedSettingKeys(before, Settings)) WriteSetting(Settings, key);
  ReloadPrices();
}

void TFormOrvanti::PopupMenuPopup() {
  for (const auto& check : MenuChecksOf(State)) Host.SetMenuChecked(check.first, check.second);
}

void TFormOrvanti::FormKeyDown(uint16_t& key, TShiftState shift) {
  Run(CommandOfKey(key, shift));
}

// ---- Handing the state to the window ----

void TFormOrvanti::ShowState(TDateTime now, bool reloaded, bool repaint) {
  // Notices are looked for as the prices or the clock move on, not on a switch of the menu.
  if (repaint && State.LookForNotices(now)) WriteSetting(Settings, TSettingKey::HuominenIlmoitettu);
  TrayHost& tray = Host.Tray();
  const TOrvantiView view = ViewOf(State, {tray.Available(), tray.MaxTipLength()});
  if (reloaded || view.ChartHint != shown_.ChartHint) SetChartHint(view.ChartHint);
  if (repaint || view.Title != shown_.Title) Host.SetCaption(view.Title);
  if (!SameMenu(view.Menu, shown_.Menu)) Host.DefineMenu(view.Menu);
  if (repaint) PaintBoth(view.Display);
  ShowTray(view);
  for (const std::string& notice : view.Notices) tray.Notify("Orvanti", notice);
  State.NoticesShown();
  shown_ = view;
}

void TFormOrvanti::ShowTray(const TOrvantiView& view) {
  TrayHost& tray = Host.Tray();
  const bool available = tray.Available();
  if (view.MinimizeHides != shown_.MinimizeHides) Host.SetMinimizeHides(view.MinimizeHides);
  if (!view.TrayIconShown) {
    if (!tray.IconShown()) return;
    tray.RemoveIcon();
    // Without the icon nothing else could bring a hidden window back.
    if (!Host.Showing()) Host.BringToFront();
    return;
  }
  if (tray.IconShown() && view.Icon == shown_.Icon && view.Tip == shown_.Tip && available == trayAvailable_)
    return;
  trayAvailable_ = available;
  const TTrayIcon icon = view.Icon;
  tray.ShowIcon([icon](Canvas& canvas, int size) { DrawTrayIcon(canvas, size, icon); }, view.Tip);
}

void TFormOrvanti::PaintBoth(const TDisplayInput& input) {
  Display.Input = input;
  PaintStrip(Host.PaintBoxCanvas(TPaintBox::Palkit));
  Display.PaintBoxKayratPaint(Host.PaintBoxCanvas(TPaintBox::Kayrat));
}

void TFormOrvanti::PaintStrip(Canvas& canvas) {
  const int height = Display.StripHeight();
  if (height >= 0) SetStripHeight(height);
  Display.PaintBoxPalkitPaint(canvas);
}

// ---- Events of the window ----

void TFormOrvanti::OnPaint(TPaintBox box, Canvas& canvas) {
  Display.Input = DisplayInputOf(State);
  if (box == TPaintBox::Palkit) {
    PaintStrip(canvas);
  } else {
    Display.PaintBoxKayratPaint(canvas);
  }
}

void TFormOrvanti::OnMouseDown(TPaintBox box, TMouseButton, TShiftState, int x, int y) {
  if (box != TPaintBox::Kayrat) return;
  Display.Input = DisplayInputOf(State);
  SetChartHint(Display.PaintBoxKayratMouseDown(x, y, Host.PaintBoxWidth(TPaintBox::Kayrat)));
}

void TFormOrvanti::OnMenuClick(const std::string& item) {
  int minutes = 0;
  const TCommand command = CommandOfMenuItem(item, HalvinJakso, minutes);
  Run(command, minutes);
}

void TFormOrvanti::OnTrayClick() {
  if (Host.Showing() && Host.IsActive() && Host.WindowState() != TWindowState::wsMinimized) {
    Host.Hide();
  } else {
    Host.BringToFront();
  }
}

void TFormOrvanti::SetStripHeight(int height) {
  Host.SetPaintBoxHeight(TPaintBox::Palkit, height);
  // Below the strip, the chart keeps the room it needs to stay readable.
  Host.SetMinClientSize(kMinChartWidth, height + kMinChartHeight);
}

void TFormOrvanti::SetChartHint(const std::string& hint) {
  Host.SetHint(TPaintBox::Kayrat, hint);
}
