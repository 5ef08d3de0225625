#include "OrvantiState.h"

#include <cmath>
#include <utility>

#include "OrvantiCheapestMenu.h"
#include "OrvantiPageDay.h"
#include "OrvantiSchedule.h"
#include "OrvantiStatus.h"
#include "OrvantiTextQ.h"
#include "OrvantiTotalDialog.h"

const char kNordPoolCommand[] =
    "start "
    "https://data.nordpoolgroup.com/auction/day-ahead/"
    "prices?deliveryDate=latest&currency=EUR&aggregation=Hourly&deliveryAreas=FI";
const char kFinGridCommand[] = "start https://www.fingrid.fi/online";

namespace {

struct TMenuCommand {
  const char* Item;
  TCommand Command;
};

const TMenuCommand kMenuCommands[] = {
    {"popPaivita", TCommand::Refresh},
    {"popNordPool", TCommand::NordPool},
    {"popFinGrid", TCommand::FinGrid},
    {"popYlapalkkiAdd", TCommand::StripAdd},
    {"popYlapalkkiSub", TCommand::StripSub},
    {"popVarttihinnat", TCommand::QuarterHours},
    {"popIlmoitusalue", TCommand::TrayIcon},
    {"popIlmoitukset", TCommand::Notices},
    {"popAbout", TCommand::About},
    {"popClose", TCommand::Close},
    {"popKokonaishinta", TCommand::TotalPrice},
    {"popKokonaishintaAsetukset", TCommand::TotalPriceSettings},
    {"popTuntikeskiarvot", TCommand::HourlyMeans},
};

struct TKeyCommand {
  TShiftState Shift;
  uint16_t Key;
  TCommand Command;
};

const TKeyCommand kKeyCommands[] = {
    {ssNone, vkF1, TCommand::About},          {ssNone, vkF5, TCommand::Refresh},
    {ssNone, vkF10, TCommand::Menu},          {ssCtrl, vkAdd, TCommand::StripAdd},
    {ssCtrl, vkSubtract, TCommand::StripSub}, {ssAlt, vkF4, TCommand::AskClose},
    {ssAlt, 'Q', TCommand::QuarterHours},     {ssAlt, 'A', TCommand::StripAdd},
    {ssAlt, 'S', TCommand::StripSub},
};

std::vector<std::string> LastFailure(const TOrvantiState& state) {
  return state.Fetched ? FetchFailure(state.LastFetchReport) : std::vector<std::string>{};
}

}  // namespace

TCommand CommandOfMenuItem(const std::string& item, int halvinJakso, int& minutes) {
  for (const TMenuCommand& entry : kMenuCommands)
    if (item == entry.Item) return entry.Command;
  if (CheapestMenuLength(item, halvinJakso, minutes)) return TCommand::CheapestLength;
  return TCommand::None;
}

TCommand CommandOfKey(uint16_t key, TShiftState shift) {
  for (const TKeyCommand& entry : kKeyCommands)
    if (entry.Shift == shift && entry.Key == key) return entry.Command;
  return TCommand::None;
}

void TOrvantiState::Start(const TOrvantiSettings& settings, const TFinnishTime& now) {
  Settings = settings;
  Notices.TomorrowSeen = NoticeDateOfText(Settings.HuominenIlmoitettu);
  ReadClock(now);
  LastFetch = 0.0;
  MayClose = true;
}

int TOrvantiState::ModelSlotsPerDay() const {
  return Model ? Model->JaksojaPaivassa : 0;
}

std::unique_ptr<TPorssihinnat> TOrvantiState::CreateModel() {
  std::unique_ptr<TPorssihinnat> old = std::move(Model);
  if (Settings.Vartti) {
    Model = std::make_unique<TPorssihinnatQ>(Settings);
  } else {
    Model = std::make_unique<TPorssihinnat>(Settings);
  }
  if (!PageBaseName.empty()) Model->PerusNimi = PageBaseName;
  return old;
}

void TOrvantiState::ShowPageFile(const std::string& name) {
  Settings.StaticDate = true;
  PageBaseName = name;
  if (Model) Model->PerusNimi = name;
}

void TOrvantiState::ReadClock(const TFinnishTime& now) {
  Today = std::floor(now.Local);
  int second = 0, millisecond = 0;
  DecodeTime(now.Local, ClockHour, CurrentMinute, second, millisecond);
  // Counted in real time from midnight: after the clocks change, the hour of the clock and the
  // hour of the day's row of slots differ by one.
  const TUtcSeconds sinceMidnight = UtcOfFinnishTime(now) - FinnishDayStartUtc(now.Local);
  CurrentQuarter = static_cast<int>(sinceMidnight / (15 * 60));
  CurrentHour = CurrentQuarter / 4;
}

void TOrvantiState::CheckDay(const TFinnishTime& now) {
  ReadClock(now);
  if (!Model) return;
  const TDayCheck check = CheckPageDay(*Model, now.Local, Settings.StaticDate);
  PricesToday = check.PricesToday;
  if (check.TodayMissing) {
    // The page did not know today's prices yet (they were published late or not at all): no prices
    // and no date are shown, and the fetch decision wants today's page at once.
    NoPricesText = WhyNoPricesOfToday(check.PageDate, LastFailure(*this));
    FetchTrouble.clear();
  }
  UpdateShownPrices();
}

const TPorssihinnat* TOrvantiState::ShownModel() const {
  return Model ? &Shown.Shown(*Model) : nullptr;
}

const TPorssihinnat* TOrvantiState::ShownSpotModel() const {
  return Model ? &Shown.Spot(*Model) : nullptr;
}

void TOrvantiState::UpdateShownPrices() {
  if (!Model) {
    Shown.Clear();
    return;
  }
  Shown.Make(*Model, Settings.Tuntikeskiarvo,
             Settings.Kokonaishinta.Naytetaan ? &Settings.Kokonaishinta : nullptr, Today);
}

bool TOrvantiState::UpdateCheapest() {
  const TCheapestWindow before = Cheapest;
  const TPorssihinnat* shown = ShownModel();
  Cheapest = shown ? FindCheapestWindow(*shown, CurrentQuarter, PricesToday, Settings.HalvinJakso,
                                        Settings.Tuntikeskiarvo)
                   : TCheapestWindow();
  return Cheapest != before;
}

void TOrvantiState::PagesRead(const TPagesRead& read, const TFinnishTime& now) {
  if (!Model) return;
  if (read.Parsed) Model->Laske();
  // What the files held, to tell the user why no prices are shown.
  const TPagesFound found = PagesFound(read);
  const std::vector<std::string> failure = LastFailure(*this);
  NoPricesText = WhyNoPrices(failure, found);
  // Shown with the prices: they are older than the fetch, which went wrong or brought pages that
  // had to be put back, or some pages were left out as older than the others.
  FetchTrouble =
      FetchTroubleText(failure, Fetched ? LastFetchReport.Restored : std::vector<std::string>{}, found);
  CheckDay(now);
  UpdateCheapest();
}

bool TOrvantiState::Tick(const TFinnishTime& now) {
  CheckDay(now);
  if (!Model) return false;
  UpdateCheapest();
  if (Settings.StaticDate) return false;
  return FetchDue(*Model, PricesToday, ClockHour, Settings.Hakuaika, now.Local, LastFetch);
}

void TOrvantiState::FetchEnded(const TFetchReport& report, TDateTime now) {
  LastFetchReport = report;
  Fetched = true;
  LastFetch = now;
}

bool TOrvantiState::NoticesOn() const {
  return Settings.Ilmoitukset && Settings.Ilmoitusalue;
}

bool TOrvantiState::LookForNotices(TDateTime now) {
  if (!Model) return false;
  const bool startUp = !NoticesStarted;
  NoticesStarted = true;
  NoticesDue = CheckNotices(Notices, *ShownModel(), PricesToday, now, Cheapest, startUp);
  Notices = NoticesDue.Memory;
  if (!NoticesDue.TomorrowArrived || !NoticesOn()) return false;
  Settings.HuominenIlmoitettu = NoticeDateText(Notices.TomorrowSeen);
  return true;
}

void TOrvantiState::NoticesShown() {
  NoticesDue.TomorrowArrived = false;
  NoticesDue.WindowBegins = false;
}

bool TOrvantiState::CloseAllowed() {
  const bool allowed = MayClose;
  MayClose = true;
  return allowed;
}

bool TEffect::operator==(const TEffect& other) const {
  if (Kind != other.Kind || Text != other.Text || Repaint != other.Repaint || Reloaded != other.Reloaded ||
      Fields.size() != other.Fields.size())
    return false;
  if (Kind == TKind::WriteSetting && Key != other.Key) return false;
  for (std::size_t i = 0; i < Fields.size(); ++i)
    if (Fields[i].Text != other.Fields[i].Text || Fields[i].Checked != other.Fields[i].Checked) return false;
  return true;
}

TEffect TEffect::Of(TKind kind) {
  TEffect effect;
  effect.Kind = kind;
  return effect;
}

TEffect TEffect::WriteOf(TSettingKey key) {
  TEffect effect = Of(TKind::WriteSetting);
  effect.Key = key;
  return effect;
}

TEffect TEffect::ShowOf(bool reloaded, bool repaint) {
  TEffect effect = Of(TKind::Show);
  effect.Reloaded = reloaded;
  effect.Repaint = repaint;
  return effect;
}

TEffect TEffect::OpenOf(const std::string& command) {
  TEffect effect = Of(TKind::Open);
  effect.Text = command;
  return effect;
}

namespace {

// A fetch, unless one is running: its wait keeps the window's events flowing, so a tick or a key may
// ask for another meanwhile, and one command at a time is enough.
void AskFetch(TOrvantiState& state, std::vector<TEffect>& effects) {
  if (state.Fetching || !state.Model) return;
  state.Fetching = true;
  effects.push_back(TEffect::Of(TEffect::TKind::Fetch));
}

// After the prices or the clock moved on: the notices due looked for (the announced day kept in the
// settings), then the whole view shown. Notices are looked for only then, never on a switch of the
// menu.
void ShowMovedOn(TOrvantiState& state, TDateTime now, bool reloaded, std::vector<TEffect>& effects) {
  if (state.LookForNotices(now)) effects.push_back(TEffect::WriteOf(TSettingKey::HuominenIlmoitettu));
  effects.push_back(TEffect::ShowOf(reloaded, true));
}

// A settings command: its setting changed and written; the model replaced for a switch of its kind;
// the pages read again where what is shown is made of them, else the view shown. The icon switched
// off while the window is hidden brings the window back: nothing else could.
void ChangeSetting(TOrvantiState& state, const TMessage& message, std::vector<TEffect>& effects) {
  const TCommand command = message.Command;
  TOrvantiSettings& s = state.Settings;
  TSettingKey key = TSettingKey::Vaakapalkkeja;
  bool newModel = false;
  bool reload = true;
  switch (command) {
    case TCommand::StripAdd:
      ++s.Vaakapalkkeja;
      if (s.Vaakapalkkeja > kMaxStripHours) s.Vaakapalkkeja = kMaxStripHours;
      if (s.Vaakapalkkeja < 0) s.Vaakapalkkeja = 0;
      break;
    case TCommand::StripSub:
      --s.Vaakapalkkeja;
      if (s.Vaakapalkkeja < 0) s.Vaakapalkkeja = 0;
      break;
    case TCommand::QuarterHours:
      s.Vartti = !s.Vartti;
      key = TSettingKey::Vartti;
      newModel = true;
      break;
    case TCommand::TrayIcon:
      s.Ilmoitusalue = !s.Ilmoitusalue;
      key = TSettingKey::Ilmoitusalue;
      reload = false;
      break;
    case TCommand::Notices:
      s.Ilmoitukset = !s.Ilmoitukset;
      key = TSettingKey::Ilmoitukset;
      reload = false;
      break;
    case TCommand::TotalPrice:
      s.Kokonaishinta.Naytetaan = !s.Kokonaishinta.Naytetaan;
      key = TSettingKey::Naytetaan;
      break;
    case TCommand::HourlyMeans:
      s.Tuntikeskiarvo = !s.Tuntikeskiarvo;
      key = TSettingKey::Tuntikeskiarvo;
      break;
    case TCommand::CheapestLength:
      s.HalvinJakso = message.Minutes;
      key = TSettingKey::HalvinJakso;
      break;
    default:
      return;
  }
  effects.push_back(TEffect::WriteOf(key));
  if (newModel) effects.push_back(TEffect::Of(TEffect::TKind::NewModel));
  effects.push_back(reload ? TEffect::Of(TEffect::TKind::ReadPages) : TEffect::ShowOf(false, false));
  if (command == TCommand::TrayIcon && !s.Ilmoitusalue && !message.Showing)
    effects.push_back(TEffect::Of(TEffect::TKind::BringToFront));
}

void RunCommand(TOrvantiState& state, const TMessage& message, std::vector<TEffect>& effects) {
  switch (message.Command) {
    case TCommand::Refresh:
      AskFetch(state, effects);
      return;
    case TCommand::NordPool:
      effects.push_back(TEffect::OpenOf(kNordPoolCommand));
      return;
    case TCommand::FinGrid:
      effects.push_back(TEffect::OpenOf(kFinGridCommand));
      return;
    case TCommand::About:
      effects.push_back(TEffect::Of(TEffect::TKind::About));
      return;
    case TCommand::Close:
      effects.push_back(TEffect::Of(TEffect::TKind::Close));
      return;
    case TCommand::AskClose:
      effects.push_back(TEffect::Of(TEffect::TKind::AskClose));
      return;
    case TCommand::Menu:
      effects.push_back(TEffect::Of(TEffect::TKind::PopupMenu));
      return;
    case TCommand::TotalPriceSettings: {
      TEffect ask = TEffect::Of(TEffect::TKind::AskTotalPrice);
      ask.Fields = TotalPriceFields(state.Settings.Kokonaishinta);
      effects.push_back(ask);
      return;
    }
    default:
      ChangeSetting(state, message, effects);
  }
}

// The price paid's dialog closed: after OK the figures it changed are written (only those: a key
// the user edits in the file meanwhile keeps the file's value) and the prices read again.
void TotalPriceAnswered(TOrvantiState& state, const TMessage& message, std::vector<TEffect>& effects) {
  if (!message.Accepted) return;
  const TOrvantiSettings before = state.Settings;
  state.Settings.Kokonaishinta = TotalPriceOfFields(message.Fields, state.Settings.Kokonaishinta);
  for (TSettingKey key : ChangedSettingKeys(before, state.Settings)) effects.push_back(TEffect::WriteOf(key));
  effects.push_back(TEffect::Of(TEffect::TKind::ReadPages));
}

}  // namespace

std::vector<TEffect> Update(TOrvantiState& state, const TMessage& message) {
  std::vector<TEffect> effects;
  state.NoticesShown();
  switch (message.Kind) {
    case TMessage::TKind::Shown:
      if (state.Model) effects.push_back(TEffect::Of(TEffect::TKind::ReadPages));
      break;
    case TMessage::TKind::Command:
      RunCommand(state, message, effects);
      break;
    case TMessage::TKind::Tick: {
      const bool fetchDue = state.Tick(message.Now);
      if (!state.Model) break;
      ShowMovedOn(state, message.Now.Local, false, effects);
      if (fetchDue) AskFetch(state, effects);
      break;
    }
    case TMessage::TKind::PagesRead:
      if (!state.Model) break;
      state.PagesRead(message.Pages, message.Now);
      ShowMovedOn(state, message.Now.Local, true, effects);
      break;
    case TMessage::TKind::FetchEnded:
      state.Fetching = false;
      state.FetchEnded(message.Report, message.Now.Local);
      if (state.Model) effects.push_back(TEffect::Of(TEffect::TKind::ReadPages));
      break;
    case TMessage::TKind::TotalPriceAnswered:
      TotalPriceAnswered(state, message, effects);
      break;
    case TMessage::TKind::CloseAnswered:
      state.MayClose = message.Accepted;
      break;
    case TMessage::TKind::TrayClicked:
      // The window goes when it is the one in front (the click took the activation from it a moment
      // ago, TrayClickActivation), else it comes.
      effects.push_back(TEffect::Of(message.Showing && message.Active && !message.Minimized
                                        ? TEffect::TKind::Hide
                                        : TEffect::TKind::BringToFront));
      break;
  }
  return effects;
}
