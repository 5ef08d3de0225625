/*
 * Joins the window, the tray, the clock and the dialogs to a state that decides what happens. Each
 * event becomes a TMessage; Dispatch adds the time and the window's condition, Update changes
 * State and returns effects, and Carry performs them. Effects that read, fetch or ask send their
 * result back through Dispatch as a new message. ShowState then compares the new view with shown_,
 * the last one handed over, to skip needless calls to the host. FormCreate has to run before
 * messages are dispatched, as it starts the state and makes the model.
 */
#include "OrvantiForm.h"

#include <utility>

#include "KvDialogs.h"
#include "KvFiles.h"
#include "KvStrNum.h"
#include "OrvantiReadOut.h"
#include "OrvantiTotalDialog.h"

int SlotsPerDay = 0;
TFormOrvanti* FormOrvanti = nullptr;

namespace {

// The first tick comes after one second, the later ones every two minutes.
constexpr int kFirstTickMs = 1000;
constexpr int kTickMs = 120000;

}  // namespace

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
  // Defined before the settings are read; FormCreate compares against this copy and defines the
  // menu again only if it differs.
  shown_.Menu = MenuOf(HalvinJakso);
  Host.DefineMenu(shown_.Menu);
  Host.SetTimerInterval(kFirstTickMs);
  Host.Tray().SetEvents(this);
  FormOrvanti = this;
}

// The tray must let go of the form before it is gone. The global pointer is cleared only if it
// still means this form, so a later form keeps its own.
TFormOrvanti::~TFormOrvanti() {
  Host.Tray().SetEvents(nullptr);
  if (FormOrvanti == this) FormOrvanti = nullptr;
}

// ---- Start and end ----

void TFormOrvanti::FormCreate() {
  TKvForm::FormCreate();
  ApplicationTitle = Host.Caption();
  Host.SetTimerInterval(kFirstTickMs);
  SetStripHeight(45);
  Display.ScaleStart = 0;
  Display.ScaleEnd = 1;
  Display.ScaleBottom = 0;
  Display.ScaleTop = 1;

  // The menu, the hint and the model below are made from what Start puts into the state, so it
  // comes first.
  State.Start(ReadSettings(), LocalClock.NowFinnish());
  // A length that the submenu lacks gets an item of its own.
  const std::vector<TMenuItemDef> menu = MenuOf(HalvinJakso);
  if (!SameMenu(menu, shown_.Menu)) {
    shown_.Menu = menu;
    Host.DefineMenu(menu);
  }
  Host.SetHint(TPaintBox::Palkit, StripHintOf(State));
  CreateModel();
  // A first parameter that names no existing file is passed over, and the state stays as started.
  if (!params_.empty() && FileExists(params_[0])) State.ShowPageFile(params_[0]);
}

void TFormOrvanti::FormShow() {
  TMessage shown;
  shown.Kind = TMessage::TKind::Shown;
  Dispatch(shown);
}

void TFormOrvanti::FormActivate() {}

bool TFormOrvanti::FormCloseQuery() {
  return State.CloseAllowed();
}

void TFormOrvanti::FormDestroy() {
  FreeModel();
  SavePlacement();
}

void TFormOrvanti::FreeModel() {
  // The model whose fetch command is still running stays alive until its Hae has returned.
  if (fetchRunning_ && !retiredModel_) {
    // If model A is fetching and B replaces it, A is parked here. Should C then replace B, the
    // place is taken and B is freed at once, so A still outlives its call.
    retiredModel_ = std::move(State.Model);
  } else {
    State.Model.reset();
  }
}

void TFormOrvanti::CreateModel() {
  // The old model has to leave State first: overwriting it there could destroy one whose fetch is
  // still running.
  FreeModel();
  State.CreateModel();
  SlotsPerDay = State.ModelSlotsPerDay();
}

void TFormOrvanti::ReloadPrices() {
  Carry(TEffect::Of(TEffect::TKind::ReadPages));
}

void TFormOrvanti::UpdateTitle() {
  Host.SetCaption(TitleOf(State));
}

// ---- Messages and effects ----

void TFormOrvanti::Dispatch(TMessage message) {
  // The caller fills in only the kind and its own data; the clock and the window's condition are
  // read here, so that Update sees them as they are at this moment.
  message.Now = LocalClock.NowFinnish();
  message.Showing = Host.Showing();
  message.Active = Host.IsActive();
  message.Minimized = Host.WindowState() == TWindowState::wsMinimized;
  // Effects are carried out in the order given. One that dispatches again, such as ReadPages,
  // finishes its whole chain of messages before the next effect of this list starts.
  for (const TEffect& effect : Update(State, message)) Carry(effect);
}

void TFormOrvanti::Carry(const TEffect& effect) {
  switch (effect.Kind) {
    case TEffect::TKind::WriteSetting:
      WriteSetting(State.Settings, effect.Key);
      return;
    case TEffect::TKind::NewModel:
      CreateModel();
      return;
    case TEffect::TKind::ReadPages: {
      // Without a model nothing is read and no PagesRead message follows.
      if (!PriceModel) return;
      TMessage read;
      read.Kind = TMessage::TKind::PagesRead;
      read.Pages = State.Model->ReadPages(LocalClock.NowFinnish().Local);
      Dispatch(read);
      return;
    }
    case TEffect::TKind::Fetch:
      Fetch();
      return;
    case TEffect::TKind::Open:
      RunCommand(runner_, effect.Text, 1);
      return;
    case TEffect::TKind::AskTotalPrice: {
      TMessage answer;
      answer.Kind = TMessage::TKind::TotalPriceAnswered;
      answer.Fields = effect.Fields;
      // The dialog works on the message's copy of the fields, not on the effect's. The answer is
      // dispatched on a cancel too, with Accepted false.
      answer.Accepted = services_.AskFields(kTotalPriceDialogCaption, answer.Fields, CheckTotalPriceFields);
      Dispatch(answer);
      return;
    }
    case TEffect::TKind::AskClose: {
      TMessage answer;
      answer.Kind = TMessage::TKind::CloseAnswered;
      answer.Accepted = AskOkCancel(services_, ApplicationTitle, kCloseQuestion);
      Dispatch(answer);
      return;
    }
    case TEffect::TKind::About:
      ShowInfo(services_, "Orvanti", AboutText(), kMbOk);
      return;
    case TEffect::TKind::PopupMenu:
      Host.PopupMenu(Host.Left() + 20, Host.Top() + 50);
      return;
    case TEffect::TKind::Close:
      Host.Close();
      return;
    case TEffect::TKind::Show:
      ShowState(effect.Reloaded, effect.Repaint);
      return;
    case TEffect::TKind::Hide:
      Host.Hide();
      return;
    case TEffect::TKind::BringToFront:
      Host.BringToFront();
      return;
  }
}

// ---- The clock and the fetch ----

void TFormOrvanti::TimerTimer() {
  // Replaces the short first interval; setting the same value again on later ticks changes
  // nothing.
  Host.SetTimerInterval(kTickMs);
  TMessage tick;
  tick.Kind = TMessage::TKind::Tick;
  Dispatch(tick);
}

void TFormOrvanti::FetchNow() {
  Run(TCommand::Refresh);
}

void TFormOrvanti::Fetch() {
  // Drawn straight on the chart, outside the usual painting, because Hae returns only when the
  // fetch is over.
  Display.DrawBusyDot(Host.PaintBoxCanvas(TPaintBox::Kayrat), Host.PaintBoxHeight(TPaintBox::Kayrat));
  // Marks the fetch as running for FreeModel. The destructor clears the mark and frees a parked
  // model even if Hae is left by an exception.
  struct FetchScope {
    TFormOrvanti& form;
    explicit FetchScope(TFormOrvanti& f) : form(f) { form.fetchRunning_ = true; }
    ~FetchScope() {
      form.fetchRunning_ = false;
      form.retiredModel_.reset();
    }
  };
  TMessage ended;
  ended.Kind = TMessage::TKind::FetchEnded;
  {
    // The scope ends before FetchEnded is dispatched, so a model replaced while that message is
    // handled is freed directly instead of being parked with no fetch left to release it.
    FetchScope scope(*this);
    ended.Report = PriceModel->Hae(runner_);
  }
  Dispatch(ended);
}

// ---- Commands of the menu and the keys ----

void TFormOrvanti::Run(TCommand command, int minutes) {
  // Keys and menu items that mean nothing here arrive as None and cause no message.
  if (command == TCommand::None) return;
  TMessage message;
  message.Kind = TMessage::TKind::Command;
  message.Command = command;
  message.Minutes = minutes;
  Dispatch(message);
}

void TFormOrvanti::PopupMenuPopup() {
  // The checks are set each time the menu opens, so they follow the state of that moment.
  for (const auto& check : MenuChecksOf(State)) Host.SetMenuChecked(check.first, check.second);
}

void TFormOrvanti::FormKeyDown(uint16_t& key, TShiftState shift) {
  Run(CommandOfKey(key, shift));
}

// ---- Handing the state to the window ----

void TFormOrvanti::ShowState(bool reloaded, bool repaint) {
  TrayHost& tray = Host.Tray();
  const TOrvantiView view = ViewOf(State, {tray.Available(), tray.MaxTipLength()});
  // After a reload the hint is set even when the view's is unchanged: a click on the chart may
  // have put another one there, which shown_ does not record.
  if (reloaded || view.ChartHint != shown_.ChartHint) SetChartHint(view.ChartHint);
  if (repaint || view.Title != shown_.Title) Host.SetCaption(view.Title);
  if (!SameMenu(view.Menu, shown_.Menu)) Host.DefineMenu(view.Menu);
  if (repaint) PaintBoth(view.Display);
  ShowTray(view);
  for (const std::string& notice : view.Notices) tray.Notify("Orvanti", notice);
  // Stored last, since the comparisons above and those in ShowTray need the previous view.
  shown_ = view;
}

void TFormOrvanti::ShowTray(const TOrvantiView& view) {
  TrayHost& tray = Host.Tray();
  const bool available = tray.Available();
  if (view.MinimizeHides != shown_.MinimizeHides) Host.SetMinimizeHides(view.MinimizeHides);
  if (!view.TrayIconShown) {
    if (!tray.IconShown()) return;
    tray.RemoveIcon();
    return;
  }
  // A tray that has come or gone since the last call has the icon shown again, even with the same
  // picture and tip.
  if (tray.IconShown() && view.Icon == shown_.Icon && view.Tip == shown_.Tip && available == trayAvailable_)
    return;
  trayAvailable_ = available;
  const TTrayIcon icon = view.Icon;
  // The drawing function holds its own copy of the icon, so it does not depend on view still
  // existing when the tray calls it.
  tray.ShowIcon([icon](Canvas& canvas, int size) { DrawTrayIcon(canvas, size, icon); }, view.Tip);
}

void TFormOrvanti::PaintBoth(const TDisplayInput& input) {
  Display.Input = input;
  PaintStrip(Host.PaintBoxCanvas(TPaintBox::Palkit));
  Display.PaintBoxKayratPaint(Host.PaintBoxCanvas(TPaintBox::Kayrat));
}

void TFormOrvanti::PaintStrip(Canvas& canvas) {
  // The height comes from Display, so callers set Display.Input first. A negative height leaves
  // the strip as it is.
  const int height = Display.StripHeight();
  if (height >= 0) SetStripHeight(height);
  Display.PaintBoxPalkitPaint(canvas);
}

// ---- Events of the window ----

void TFormOrvanti::OnPaint(TPaintBox box, Canvas& canvas) {
  // Made anew from the state, so a repaint asked for by the window system does not depend on what
  // PaintBoth drew last.
  Display.Input = DisplayInputOf(State);
  if (box == TPaintBox::Palkit) {
    PaintStrip(canvas);
  } else {
    Display.PaintBoxKayratPaint(canvas);
  }
}

void TFormOrvanti::OnMouseDown(TPaintBox box, TMouseButton, TShiftState, int x, int /*y*/) {
  if (box != TPaintBox::Kayrat) return;
  // The hint is looked up by the x position in the chart, so Display needs the current state's
  // input before the lookup.
  Display.Input = DisplayInputOf(State);
  SetChartHint(ChartHintAt(Display, x, Host.PaintBoxWidth(TPaintBox::Kayrat)));
}

void TFormOrvanti::OnMenuClick(const std::string& item) {
  int minutes = 0;
  // The current length goes along because the submenu's own item, "popHalvinOma", does not tell
  // its minutes by name.
  const TCommand command = CommandOfMenuItem(item, HalvinJakso, minutes);
  Run(command, minutes);
}

void TFormOrvanti::OnTrayClick() {
  TMessage click;
  click.Kind = TMessage::TKind::TrayClicked;
  Dispatch(click);
}

void TFormOrvanti::SetStripHeight(int height) {
  Host.SetPaintBoxHeight(TPaintBox::Palkit, height);
  // Below the strip, the chart keeps the room it needs to stay readable.
  Host.SetMinClientSize(kMinChartWidth, height + kMinChartHeight);
}

void TFormOrvanti::SetChartHint(const std::string& hint) {
  Host.SetHint(TPaintBox::Kayrat, hint);
}
