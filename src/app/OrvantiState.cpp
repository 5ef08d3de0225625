#include "OrvantiState.h"

#include <cmath>
#include <utility>

#include "OrvantiCheapestMenu.h"
#include "OrvantiPageDay.h"
#include "OrvantiSchedule.h"
#include "OrvantiStatus.h"
#include "OrvantiTextQ.h"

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

void TOrvantiState::Reload(const TFinnishTime& now) {
  if (!Model) return;
  const TPagesRead read = Model->ReadPages(now.Local);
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

TCommandEffect TOrvantiState::Apply(TCommand command, int minutes) {
  TCommandEffect effect;
  effect.Setting = true;
  switch (command) {
    case TCommand::StripAdd:
      ++Settings.Vaakapalkkeja;
      if (Settings.Vaakapalkkeja > kMaxStripHours) Settings.Vaakapalkkeja = kMaxStripHours;
      if (Settings.Vaakapalkkeja < 0) Settings.Vaakapalkkeja = 0;
      effect.Key = TSettingKey::Vaakapalkkeja;
      effect.Reload = true;
      break;
    case TCommand::StripSub:
      --Settings.Vaakapalkkeja;
      if (Settings.Vaakapalkkeja < 0) Settings.Vaakapalkkeja = 0;
      effect.Key = TSettingKey::Vaakapalkkeja;
      effect.Reload = true;
      break;
    case TCommand::QuarterHours:
      Settings.Vartti = !Settings.Vartti;
      effect.Key = TSettingKey::Vartti;
      effect.NewModel = true;
      effect.Reload = true;
      break;
    case TCommand::TrayIcon:
      Settings.Ilmoitusalue = !Settings.Ilmoitusalue;
      effect.Key = TSettingKey::Ilmoitusalue;
      break;
    case TCommand::Notices:
      Settings.Ilmoitukset = !Settings.Ilmoitukset;
      effect.Key = TSettingKey::Ilmoitukset;
      break;
    case TCommand::TotalPrice:
      Settings.Kokonaishinta.Naytetaan = !Settings.Kokonaishinta.Naytetaan;
      effect.Key = TSettingKey::Naytetaan;
      effect.Reload = true;
      break;
    case TCommand::HourlyMeans:
      Settings.Tuntikeskiarvo = !Settings.Tuntikeskiarvo;
      effect.Key = TSettingKey::Tuntikeskiarvo;
      effect.Reload = true;
      break;
    case TCommand::CheapestLength:
      Settings.HalvinJakso = minutes;
      effect.Key = TSettingKey::HalvinJakso;
      effect.Reload = true;
      break;
    default:
      effect.Setting = false;
      break;
  }
  return effect;
}
