// The window's state and its view without a window: the commands of the menu and the keys, what
// each changes, the day check, the fetch decision of the tick, the notices' memory, and what the
// view shows of a state (title, hint, icon, notices, menu). Models are filled by hand; the
// settings file lives in a folder of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "Clock.h"
#include "KvFiles.h"
#include "OrvantiReadOut.h"
#include "OrvantiSettings.h"
#include "OrvantiState.h"
#include "OrvantiStatus.h"
#include "OrvantiText.h"
#include "OrvantiTotalDialog.h"
#include "OrvantiView.h"
#include "TestContract.h"

namespace {

TDateTime At(int year, int month, int day, int hour, int minute) {
  return EncodeDateTime(year, month, day, hour, minute, 0);
}

// 16 December 2025 at 09.40: its date text is "16.12.", the day before "15.12.".
const TDateTime kNow = At(2025, 12, 16, 9, 40);

// The effects of a command, at kNow.
std::vector<TEffect> Command(TOrvantiState& state, TCommand command, int minutes = 0, bool showing = true) {
  TMessage message;
  message.Kind = TMessage::TKind::Command;
  message.Command = command;
  message.Minutes = minutes;
  message.Showing = showing;
  message.Now = FinnishTimeOfLocal(kNow);
  return Update(state, message);
}

// A state with a quarter-hour model whose page is of date: every quarter of today at today's price
// and, when tomorrow is not EiHintaa, tomorrow known at that price.
void FillState(TOrvantiState& state, const std::string& date, double today, double tomorrow) {
  state.Settings.HalvinJakso = 0;
  state.CreateModel();
  TPorssihinnat& model = *state.Model;
  model.Paivays = date;
  for (int s = 0; s < model.JaksojaPaivassa; ++s) {
    model.Hinta[0][s] = today;
    model.Hinta[1][s] = tomorrow;
  }
  model.HuomennaTiedossa = tomorrow != EiHintaa;
  model.Laske();
  state.ReadClock(FinnishTimeOfLocal(kNow));
}

// ---- Commands ----

TEST(StateCommands, MenuItemsAndKeysNameTheirCommands) {
  struct Item {
    const char* item;
    TCommand command;
    int minutes;
  };
  const Item items[] = {
      {"popPaivita", TCommand::Refresh, 0},
      {"popNordPool", TCommand::NordPool, 0},
      {"popFinGrid", TCommand::FinGrid, 0},
      {"popYlapalkkiAdd", TCommand::StripAdd, 0},
      {"popYlapalkkiSub", TCommand::StripSub, 0},
      {"popVarttihinnat", TCommand::QuarterHours, 0},
      {"popIlmoitusalue", TCommand::TrayIcon, 0},
      {"popIlmoitukset", TCommand::Notices, 0},
      {"popAbout", TCommand::About, 0},
      {"popClose", TCommand::Close, 0},
      {"popKokonaishinta", TCommand::TotalPrice, 0},
      {"popKokonaishintaAsetukset", TCommand::TotalPriceSettings, 0},
      {"popTuntikeskiarvot", TCommand::HourlyMeans, 0},
      {"popHalvin180", TCommand::CheapestLength, 180},
      {"popHalvin0", TCommand::CheapestLength, 0},
      // The submenu itself, a separator and an unknown name are no commands.
      {"popHalvinJakso", TCommand::None, 0},
      {"N1", TCommand::None, 0},
      {"popTuntematon", TCommand::None, 0},
  };
  for (const Item& c : items) {
    SCOPED_TRACE(c.item);
    int minutes = 0;
    EXPECT_EQ(CommandOfMenuItem(c.item, 45, minutes), c.command);
    EXPECT_EQ(minutes, c.minutes);
  }

  struct Key {
    uint16_t key;
    TShiftState shift;
    TCommand command;
  };
  const Key keys[] = {
      {vkF1, ssNone, TCommand::About},
      {vkF5, ssNone, TCommand::Refresh},
      {vkF10, ssNone, TCommand::Menu},
      {vkAdd, ssCtrl, TCommand::StripAdd},
      {vkSubtract, ssCtrl, TCommand::StripSub},
      {vkF4, ssAlt, TCommand::AskClose},
      {'Q', ssAlt, TCommand::QuarterHours},
      {'A', ssAlt, TCommand::StripAdd},
      {'S', ssAlt, TCommand::StripSub},
      // The modifiers must match exactly.
      {vkF5, ssShift, TCommand::None},
      {'A', ssCtrl | ssAlt, TCommand::None},
      {vkAdd, ssNone, TCommand::None},
      {vkF4, ssNone, TCommand::None},
      {'Q', ssNone, TCommand::None},
  };
  for (const Key& c : keys) {
    SCOPED_TRACE(std::to_string(c.key) + " shift " + std::to_string(c.shift));
    EXPECT_EQ(CommandOfKey(c.key, c.shift), c.command);
  }
}

// Each command's change of the settings and the effects it asks for: a setting written, a new model
// for a switch of mode, the pages read again where what is shown is made of them (else the view
// shown as it is), and for the commands that are no setting what the window is to do.
TEST(StateCommands, EachCommandChangesItsSettingAndAsksForItsEffects) {
  struct Case {
    const char* name;
    TCommand command;
    int minutes;
    int barsBefore;
    // Expected afterwards.
    int bars;
    bool vartti, ilmoitusalue, ilmoitukset;
    int halvinJakso;
    std::vector<TEffect> effects;
  };
  using K = TSettingKey;
  using E = TEffect::TKind;
  const TEffect read = TEffect::Of(E::ReadPages);
  TEffect dialog = TEffect::Of(E::AskTotalPrice);
  dialog.Fields = TotalPriceFields(TTotalPriceSettings());
  const Case cases[] = {
      {"one hour more",
       TCommand::StripAdd,
       0,
       4,
       5,
       true,
       true,
       true,
       0,
       {TEffect::WriteOf(K::Vaakapalkkeja), read}},
      {"more at 24 stays",
       TCommand::StripAdd,
       0,
       24,
       24,
       true,
       true,
       true,
       0,
       {TEffect::WriteOf(K::Vaakapalkkeja), read}},
      {"more below 0 lifts",
       TCommand::StripAdd,
       0,
       -5,
       0,
       true,
       true,
       true,
       0,
       {TEffect::WriteOf(K::Vaakapalkkeja), read}},
      {"one hour less",
       TCommand::StripSub,
       0,
       1,
       0,
       true,
       true,
       true,
       0,
       {TEffect::WriteOf(K::Vaakapalkkeja), read}},
      {"less at 0 stays",
       TCommand::StripSub,
       0,
       0,
       0,
       true,
       true,
       true,
       0,
       {TEffect::WriteOf(K::Vaakapalkkeja), read}},
      {"quarter hours off",
       TCommand::QuarterHours,
       0,
       4,
       4,
       false,
       true,
       true,
       0,
       {TEffect::WriteOf(K::Vartti), TEffect::Of(E::NewModel), read}},
      {"icon off",
       TCommand::TrayIcon,
       0,
       4,
       4,
       true,
       false,
       true,
       0,
       {TEffect::WriteOf(K::Ilmoitusalue), TEffect::ShowOf(false, false)}},
      {"notices off",
       TCommand::Notices,
       0,
       4,
       4,
       true,
       true,
       false,
       0,
       {TEffect::WriteOf(K::Ilmoitukset), TEffect::ShowOf(false, false)}},
      {"cheapest 3 h",
       TCommand::CheapestLength,
       180,
       4,
       4,
       true,
       true,
       true,
       180,
       {TEffect::WriteOf(K::HalvinJakso), read}},
      {"totals shown",
       TCommand::TotalPrice,
       0,
       4,
       4,
       true,
       true,
       true,
       0,
       {TEffect::WriteOf(K::Naytetaan), read}},
      {"hourly means shown",
       TCommand::HourlyMeans,
       0,
       4,
       4,
       true,
       true,
       true,
       0,
       {TEffect::WriteOf(K::Tuntikeskiarvo), read}},
      {"the totals' dialog asks with the contract's fields",
       TCommand::TotalPriceSettings,
       0,
       4,
       4,
       true,
       true,
       true,
       0,
       {dialog}},
      {"refresh without a model fetches nothing", TCommand::Refresh, 0, 4, 4, true, true, true, 0, {}},
      {"about", TCommand::About, 0, 4, 4, true, true, true, 0, {TEffect::Of(E::About)}},
      {"a web page", TCommand::NordPool, 0, 4, 4, true, true, true, 0, {TEffect::OpenOf(kNordPoolCommand)}},
      {"Alt+F4 asks", TCommand::AskClose, 0, 4, 4, true, true, true, 0, {TEffect::Of(E::AskClose)}},
      {"close", TCommand::Close, 0, 4, 4, true, true, true, 0, {TEffect::Of(E::Close)}},
      {"F10", TCommand::Menu, 0, 4, 4, true, true, true, 0, {TEffect::Of(E::PopupMenu)}},
      {"no command", TCommand::None, 0, 4, 4, true, true, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrvantiState state;
    state.Settings.Vaakapalkkeja = c.barsBefore;
    const std::vector<TEffect> effects = Command(state, c.command, c.minutes);
    EXPECT_EQ(state.Settings.Kokonaishinta.Naytetaan, c.command == TCommand::TotalPrice);
    EXPECT_EQ(state.Settings.Tuntikeskiarvo, c.command == TCommand::HourlyMeans);
    EXPECT_EQ(state.Settings.Vaakapalkkeja, c.bars);
    EXPECT_EQ(state.Settings.Vartti, c.vartti);
    EXPECT_EQ(state.Settings.Ilmoitusalue, c.ilmoitusalue);
    EXPECT_EQ(state.Settings.Ilmoitukset, c.ilmoitukset);
    EXPECT_EQ(state.Settings.HalvinJakso, c.halvinJakso);
    EXPECT_TRUE(effects == c.effects) << effects.size() << " effects";
  }
  // The icon switched off while the window is hidden brings the window back, as nothing else could;
  // switched on again while it is hidden, it leaves it hidden.
  TOrvantiState hidden;
  const std::vector<TEffect> iconOff = {TEffect::WriteOf(K::Ilmoitusalue), TEffect::ShowOf(false, false),
                                        TEffect::Of(E::BringToFront)};
  EXPECT_TRUE(Command(hidden, TCommand::TrayIcon, 0, false) == iconOff);
  const std::vector<TEffect> iconOn = {TEffect::WriteOf(K::Ilmoitusalue), TEffect::ShowOf(false, false)};
  EXPECT_TRUE(Command(hidden, TCommand::TrayIcon, 0, false) == iconOn);
}

// Each message's change of the state and the effects it asks for, on today's prices without
// tomorrow's (the fetch hour 14).
TEST(StateUpdate, EachMessageChangesTheStateAndAsksForItsEffects) {
  using E = TEffect::TKind;
  using M = TMessage::TKind;
  struct Case {
    const char* name;
    M kind;
    TDateTime now;
    std::function<void(TOrvantiState&, TMessage&)> before;
    std::vector<TEffect> effects;
    std::function<void(TOrvantiState&)> after;
  };
  const auto nothing = [](TOrvantiState&, TMessage&) {};
  const auto fetching = [](TOrvantiState& s, TMessage&) { s.Fetching = true; };
  const auto noModel = [](TOrvantiState& s, TMessage&) { s.Model.reset(); };
  const TDateTime afternoon = At(2025, 12, 16, 14, 30);
  TEffect margin = TEffect::WriteOf(TSettingKey::Marginaali);
  const Case cases[] = {
      {"a tick before the fetch hour",
       M::Tick,
       kNow,
       nothing,
       {TEffect::ShowOf(false, true)},
       [](TOrvantiState& s) { EXPECT_FALSE(s.Fetching); }},
      {"a tick after it fetches",
       M::Tick,
       afternoon,
       nothing,
       {TEffect::ShowOf(false, true), TEffect::Of(E::Fetch)},
       [](TOrvantiState& s) { EXPECT_TRUE(s.Fetching); }},
      {"a tick while a fetch runs asks for no second one",
       M::Tick,
       afternoon,
       fetching,
       {TEffect::ShowOf(false, true)},
       [](TOrvantiState& s) { EXPECT_TRUE(s.Fetching); }},
      {"F5 while a fetch runs",
       M::Command,
       afternoon,
       [](TOrvantiState& s, TMessage& m) {
         s.Fetching = true;
         m.Command = TCommand::Refresh;
       },
       {},
       nullptr},
      {"a tick without a model", M::Tick, afternoon, noModel, {}, nullptr},
      {"the fetch ended: the pages read",
       M::FetchEnded,
       afternoon,
       fetching,
       {TEffect::Of(E::ReadPages)},
       [afternoon](TOrvantiState& s) {
         EXPECT_FALSE(s.Fetching);
         EXPECT_TRUE(s.Fetched);
         EXPECT_EQ(s.LastFetch, afternoon);
       }},
      {"the window shown: the pages read", M::Shown, kNow, nothing, {TEffect::Of(E::ReadPages)}, nullptr},
      {"pages read: the whole view shown anew",
       M::PagesRead,
       kNow,
       nothing,
       {TEffect::ShowOf(true, true)},
       nullptr},
      {"the dialog cancelled",
       M::TotalPriceAnswered,
       kNow,
       [](TOrvantiState& s, TMessage& m) {
         m.Fields = TotalPriceFields(s.Settings.Kokonaishinta);
         m.Fields[0].Text = "0.75";
       },
       {},
       [](TOrvantiState& s) { EXPECT_EQ(s.Settings.Kokonaishinta.Marginaali, 0.0); }},
      {"the dialog's OK: what it changed written, the pages read",
       M::TotalPriceAnswered,
       kNow,
       [](TOrvantiState& s, TMessage& m) {
         m.Fields = TotalPriceFields(s.Settings.Kokonaishinta);
         m.Fields[0].Text = "0.75";
         m.Accepted = true;
       },
       {margin, TEffect::Of(E::ReadPages)},
       [](TOrvantiState& s) { EXPECT_EQ(s.Settings.Kokonaishinta.Marginaali, 0.75); }},
      {"the question answered no: the next close refused, the one after allowed",
       M::CloseAnswered,
       kNow,
       nothing,
       {},
       [](TOrvantiState& s) {
         EXPECT_FALSE(s.CloseAllowed());
         EXPECT_TRUE(s.CloseAllowed());
       }},
      {"the question answered OK",
       M::CloseAnswered,
       kNow,
       [](TOrvantiState&, TMessage& m) { m.Accepted = true; },
       {},
       [](TOrvantiState& s) { EXPECT_TRUE(s.CloseAllowed()); }},
      {"a click on the icon of the window in front hides it",
       M::TrayClicked,
       kNow,
       [](TOrvantiState&, TMessage& m) { m.Showing = m.Active = true; },
       {TEffect::Of(E::Hide)},
       nullptr},
      {"of a window behind others",
       M::TrayClicked,
       kNow,
       [](TOrvantiState&, TMessage& m) { m.Showing = true; },
       {TEffect::Of(E::BringToFront)},
       nullptr},
      {"of a minimised one",
       M::TrayClicked,
       kNow,
       [](TOrvantiState&, TMessage& m) { m.Showing = m.Active = m.Minimized = true; },
       {TEffect::Of(E::BringToFront)},
       nullptr},
      {"of a hidden one", M::TrayClicked, kNow, nothing, {TEffect::Of(E::BringToFront)}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrvantiState state;
    FillState(state, "16.12.", 5.0, EiHintaa);
    state.CheckDay(FinnishTimeOfLocal(kNow));
    TMessage message;
    message.Kind = c.kind;
    message.Now = FinnishTimeOfLocal(c.now);
    c.before(state, message);
    const std::vector<TEffect> effects = Update(state, message);
    EXPECT_TRUE(effects == c.effects) << effects.size() << " effects";
    if (c.after) c.after(state);
  }
}

TEST(StateCommands, AModeSwitchMakesAModelOfTheOtherKindAndHandsTheOldOneBack) {
  TOrvantiState state;
  state.CreateModel();
  TPorssihinnat* first = state.Model.get();
  ASSERT_EQ(state.ModelSlotsPerDay(), 96);
  Command(state, TCommand::QuarterHours);
  const std::unique_ptr<TPorssihinnat> old = state.CreateModel();
  EXPECT_EQ(old.get(), first);
  EXPECT_EQ(state.ModelSlotsPerDay(), 24);
}

// ---- The day check and the tick ----

TEST(StateDay, TheDayCheckRollsYesterdaysPagesOverOnceAndTellsWhenTodayIsMissing) {
  struct Case {
    const char* name;
    std::string date;
    double tomorrow;
    bool staticDate;
    // Expected.
    bool pricesToday;
    std::string dateAfter;
    bool todayMissing;
  };
  const Case cases[] = {
      {"today's page", "16.12.", 5.0, false, true, "16.12.", false},
      {"yesterday's page knowing today", "15.12.", 7.0, false, true, "16.12.", false},
      {"yesterday's page not knowing today", "15.12.", EiHintaa, false, false, "", true},
      {"yesterday's page, date frozen", "15.12.", 7.0, true, true, "15.12.", false},
      {"a page two days old", "14.12.", 7.0, false, false, "14.12.", false},
      {"no page", "", EiHintaa, false, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrvantiState state;
    state.Settings.StaticDate = c.staticDate;
    FillState(state, c.date, 3.0, c.tomorrow);
    state.FetchTrouble = "vanha huomautus";
    state.CheckDay(FinnishTimeOfLocal(kNow));
    EXPECT_EQ(state.PricesToday, c.pricesToday);
    EXPECT_EQ(state.Model->Paivays, c.dateAfter);
    EXPECT_EQ(state.CurrentHour, 9);
    EXPECT_EQ(state.CurrentQuarter, 38);
    EXPECT_EQ(state.CurrentMinute, 40);
    if (c.todayMissing) {
      ASSERT_FALSE(state.NoPricesText.empty());
      EXPECT_NE(state.NoPricesText[0].find("15.12."), std::string::npos) << state.NoPricesText[0];
      EXPECT_EQ(state.FetchTrouble, "");
    } else {
      EXPECT_TRUE(state.NoPricesText.empty());
      EXPECT_EQ(state.FetchTrouble, "vanha huomautus");
    }
    if (c.name == std::string("yesterday's page knowing today")) {
      // Tomorrow's prices became today's; a second check changes nothing more.
      EXPECT_EQ(state.Model->Hinta[0][0], 7.0);
      state.CheckDay(FinnishTimeOfLocal(kNow));
      EXPECT_EQ(state.Model->Paivays, "16.12.");
      EXPECT_EQ(state.Model->Hinta[0][0], 7.0);
    }
  }
}

TEST(StateDay, TheTickWantsAFetchOnlyWhenOneIsDueAndTheDateIsNotFrozen) {
  struct Case {
    const char* name;
    std::string date;
    double tomorrow;
    bool staticDate;
    double lastFetchMinutesAgo;  // negative: never
    int hakuaika;
    bool fetch;
  };
  const Case cases[] = {
      {"today and tomorrow known", "16.12.", 5.0, false, -1, 14, false},
      {"yesterday's page without today", "15.12.", EiHintaa, false, -1, 14, true},
      {"the same, date frozen", "15.12.", EiHintaa, true, -1, 14, false},
      {"a page two days old", "14.12.", 7.0, false, -1, 14, true},
      {"the same, fetched 15 minutes ago", "14.12.", 7.0, false, 15, 14, false},
      {"the same, fetched 16 minutes ago", "14.12.", 7.0, false, 16, 14, true},
      {"tomorrow unknown before the fetch hour", "16.12.", EiHintaa, false, -1, 14, false},
      {"tomorrow unknown from the fetch hour", "16.12.", EiHintaa, false, -1, 9, true},
      {"the same, date frozen", "16.12.", EiHintaa, true, -1, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrvantiState state;
    state.Settings.StaticDate = c.staticDate;
    state.Settings.Hakuaika = c.hakuaika;
    FillState(state, c.date, 3.0, c.tomorrow);
    if (c.lastFetchMinutesAgo >= 0) state.LastFetch = kNow - c.lastFetchMinutesAgo / 1440.0;
    EXPECT_EQ(state.Tick(FinnishTimeOfLocal(kNow)), c.fetch);
  }
  // Without a model nothing is due.
  TOrvantiState empty;
  EXPECT_FALSE(empty.Tick(FinnishTimeOfLocal(kNow)));
}

TEST(StateDay, TheCheapestWindowFollowsTheSettingAndTheClock) {
  TOrvantiState state;
  FillState(state, "16.12.", 3.0, 5.0);
  state.CheckDay(FinnishTimeOfLocal(kNow));
  EXPECT_FALSE(state.UpdateCheapest());
  EXPECT_EQ(state.Cheapest.Status, TCheapestStatus::Off);
  Command(state, TCommand::CheapestLength, 60);
  EXPECT_TRUE(state.UpdateCheapest());
  EXPECT_EQ(state.Cheapest.Status, TCheapestStatus::Found);
  // The whole of today costs the same: the earliest hour from the current quarter.
  EXPECT_EQ(state.Cheapest.StartDay, 0);
  EXPECT_EQ(state.Cheapest.StartSlot, 38);
  EXPECT_FALSE(state.UpdateCheapest());
  state.CheckDay(FinnishTimeOfLocal(At(2025, 12, 16, 10, 0)));
  EXPECT_TRUE(state.UpdateCheapest());
  EXPECT_EQ(state.Cheapest.StartSlot, 40);
}

// ---- Notices ----

TEST(StateNotices, TomorrowsArrivalIsDueOnceAndItsDateKeptOnlyWhenAnnounced) {
  struct Case {
    const char* name;
    bool ilmoitusalue, ilmoitukset;
    bool announced;
  };
  const Case cases[] = {
      {"both on", true, true, true},
      {"icon off", false, true, false},
      {"notices off", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrvantiState state;
    state.Settings.Ilmoitusalue = c.ilmoitusalue;
    state.Settings.Ilmoitukset = c.ilmoitukset;
    FillState(state, "16.12.", 3.0, EiHintaa);
    state.CheckDay(FinnishTimeOfLocal(kNow));
    // The start-up only counts what is there.
    EXPECT_FALSE(state.LookForNotices(kNow));
    EXPECT_FALSE(state.NoticesDue.TomorrowArrived);
    // Tomorrow's prices come: due whether or not they are shown, the date kept only when announced.
    for (int s = 0; s < 96; ++s) state.Model->Hinta[1][s] = 4.0;
    state.Model->HuomennaTiedossa = true;
    EXPECT_EQ(state.LookForNotices(kNow), c.announced);
    EXPECT_TRUE(state.NoticesDue.TomorrowArrived);
    EXPECT_EQ(state.Settings.HuominenIlmoitettu, c.announced ? "2025-12-17" : "");
    state.NoticesShown();
    EXPECT_FALSE(state.NoticesDue.TomorrowArrived);
    // Seen once: the same pages again bring nothing.
    EXPECT_FALSE(state.LookForNotices(kNow));
    EXPECT_FALSE(state.NoticesDue.TomorrowArrived);
  }
}

// ---- The view ----

TEST(StateView, TheTitleTellsTheDateTheHourAndWhetherThePricesAreTodays) {
  struct Case {
    const char* name;
    std::string date;
    double tomorrow;
    bool check;  // run the day check (else PricesToday stays false, as before the first tick)
    std::string title;
  };
  const Case cases[] = {
      {"today's page after the check", "16.12.", 5.0, true, "Orvanti 16.12. klo 09"},
      {"today's page before the first tick", "16.12.", 5.0, false, "Orvanti (16.12. klo 09)"},
      {"yesterday's page rolled over", "15.12.", 5.0, true, "Orvanti 16.12. klo 09"},
      {"a page two days old", "14.12.", 5.0, true, "Orvanti (14.12. klo 09)"},
      {"no page", "", EiHintaa, true, "Orvanti, ei hintoja, klo 09"},
      {"yesterday's page without today", "15.12.", EiHintaa, true, "Orvanti, ei hintoja, klo 09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrvantiState state;
    FillState(state, c.date, 3.0, c.tomorrow);
    if (c.check) state.CheckDay(FinnishTimeOfLocal(kNow));
    EXPECT_EQ(TitleOf(state), c.title);
    EXPECT_EQ(ViewOf(state, {}).Title, c.title);
  }
  TOrvantiState noModel;
  noModel.ReadClock(FinnishTimeOfLocal(At(2025, 12, 16, 0, 5)));
  EXPECT_EQ(TitleOf(noModel), "Orvanti, ei hintoja, klo 00");
}

TEST(StateView, TheDrawingsInputIsTheStatesFields) {
  TOrvantiState state;
  state.Settings.Vaakapalkkeja = 7;
  state.Settings.RajaH = 30;
  state.Settings.RajaM = 15;
  state.Settings.RajaL = 2;
  FillState(state, "16.12.", 3.0, 5.0);
  state.NoPricesText = {"rivi"};
  state.FetchTrouble = "vika";
  Command(state, TCommand::CheapestLength, 60);
  state.CheckDay(FinnishTimeOfLocal(kNow));
  state.UpdateCheapest();
  const TDisplayInput input = DisplayInputOf(state);
  EXPECT_EQ(input.CurrentHour, 9);
  EXPECT_EQ(input.CurrentQuarter, 38);
  EXPECT_EQ(input.CurrentMinute, 40);
  EXPECT_EQ(input.Vaakapalkkeja, 7);
  EXPECT_EQ(input.RajaH, 30);
  EXPECT_EQ(input.RajaM, 15);
  EXPECT_EQ(input.RajaL, 2);
  EXPECT_EQ(input.SlotsPerDay, 96);
  EXPECT_EQ(input.PriceModel, state.Model.get());
  EXPECT_EQ(input.NoPricesText, std::vector<std::string>{"rivi"});
  EXPECT_EQ(input.FetchTrouble, "vika");
  EXPECT_TRUE(input.Cheapest == state.Cheapest);
  EXPECT_EQ(input.Cheapest.Status, TCheapestStatus::Found);
}

// The hint carries the fetch's trouble over prices; without prices it carries the reasons the chart
// shows, whole, as the chart may have had to shorten them.
TEST(StateView, TheChartsHintTellsAFetchsTroubleOverPricesAndWhyThereAreNone) {
  struct Case {
    const char* name;
    double today;
    int halvinJakso;
    std::string hint;
  };
  const Case cases[] = {
      {"trouble over prices", 3.0, 0, "Haku epäonnistui"},
      {"no prices: the reasons whole", EiHintaa, 0, "Ei hintoja.\nCan't recognize 'curl --fail'"},
      {"with the cheapest window", 3.0, 60,
       "Haku epäonnistui\nHalvin 1 h: 09.30–10.30, ka 3.0 c/kWh; huomisen hinnat puuttuvat vielä"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrvantiState state;
    FillState(state, "16.12.", c.today, EiHintaa);
    state.Settings.HalvinJakso = c.halvinJakso;
    state.CheckDay(FinnishTimeOfLocal(kNow));
    state.UpdateCheapest();
    state.FetchTrouble = "Haku epäonnistui";
    state.NoPricesText = {"Ei hintoja.", "Can't recognize 'curl --fail'"};
    EXPECT_EQ(ViewOf(state, {}).ChartHint, c.hint);
  }
}

// The note of a fetch's trouble over prices: the failure and then every trouble of the pages the
// prices came from, the older sub-pages named with the date of those taken.
TEST(StateView, TheFetchsTroubleTellsTheFailureAndThePagesTrouble) {
  TPagesFound stale;
  stale.stale = {"Orvanti3.html"};
  stale.newestDate = "16.12.";
  TPagesFound cut;
  cut.cut = {"Orvanti2.html"};
  const std::vector<std::string> failure = {"Haku epäonnistui (paluukoodi 6).", "curl: (6)"};
  const std::string staleNote =
      "Sivut ovat vajaat: Orvanti3.html on vanhempi kuin muut (16.12.), sen hinnat jätettiin pois. Haetaan "
      "uudelleen.";
  struct Case {
    const char* name;
    std::vector<std::string> failure, restored;
    TPagesFound found;
    std::string text;
  };
  const Case cases[] = {
      {"nothing went wrong", {}, {}, TPagesFound(), ""},
      {"older sub-pages", {}, {}, stale, staleNote},
      {"a failed fetch over older sub-pages",
       failure,
       {},
       stale,
       "Viimeisin haku epäonnistui; näytetään aiemmin haetut hinnat.\nHaku epäonnistui (paluukoodi 6).\n"
       "curl: (6)\n" +
           staleNote},
      {"a page put back over a cut one",
       {},
       {"Orvanti1.html"},
       cut,
       "Haku toi sivun ilman hintoja; edellinen sivu palautettiin: Orvanti1.html\nSivu on katkennut: "
       "Orvanti2.html loppuu kesken hintojen, loput sen hinnoista puuttuvat. Haetaan uudelleen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FetchTroubleText(c.failure, c.restored, c.found), c.text);
  }
}

TEST(StateView, TheIconAndTheMinimisingFollowTheSettingAndTheArea) {
  struct Case {
    bool ilmoitusalue, available;
    bool shown, hides;
  };
  const Case cases[] = {
      {true, true, true, true},
      {true, false, true, false},
      {false, true, false, false},
      {false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ilmoitusalue ? "on" : "off") + (c.available ? ", area" : ", no area"));
    TOrvantiState state;
    state.Settings.Ilmoitusalue = c.ilmoitusalue;
    FillState(state, "16.12.", 7.25, 5.0);
    state.CheckDay(FinnishTimeOfLocal(kNow));
    TViewHost host;
    host.TrayAvailable = c.available;
    const TOrvantiView view = ViewOf(state, host);
    EXPECT_EQ(view.TrayIconShown, c.shown);
    EXPECT_EQ(view.MinimizeHides, c.hides);
    EXPECT_EQ(view.Icon.Text, c.shown ? "7.3" : "");
    EXPECT_EQ(view.Tip.empty(), !c.shown);
  }
}

TEST(StateView, NoticesDueAreShownOnlyWhileTheIconAndItsNoticesAreOn) {
  struct Case {
    bool ilmoitusalue, ilmoitukset, tomorrow, window;
    std::vector<std::string> notices;
  };
  const std::string tomorrow = "Huomisen hinnat: ka 5.0 c/kWh";
  const std::string window = "Halvin 1 h alkaa nyt: ka 3.0 c/kWh";
  const Case cases[] = {
      {true, true, true, true, {tomorrow, window}},
      {true, true, false, true, {window}},
      {true, true, false, false, {}},
      {false, true, true, true, {}},
      {true, false, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    TOrvantiState state;
    FillState(state, "16.12.", 3.0, 5.0);
    state.Settings.Ilmoitusalue = c.ilmoitusalue;
    state.Settings.Ilmoitukset = c.ilmoitukset;
    state.Settings.HalvinJakso = 60;
    state.CheckDay(FinnishTimeOfLocal(kNow));
    state.UpdateCheapest();
    state.NoticesDue.TomorrowArrived = c.tomorrow;
    state.NoticesDue.WindowBegins = c.window;
    std::vector<std::string> notices = ViewOf(state, {}).Notices;
    for (std::string& notice : notices) notice = notice.substr(0, notice.find(','));
    EXPECT_EQ(notices, c.notices);
  }
}

TEST(StateView, TheMenuCarriesTheOwnLengthItemAndTheChecksOfTheState) {
  TOrvantiState state;
  state.Settings.Vartti = false;
  state.Settings.Ilmoitusalue = true;
  state.Settings.Ilmoitukset = false;
  state.Settings.HalvinJakso = 45;
  const TOrvantiView view = ViewOf(state, {});
  const auto has = [&view](const std::string& name) {
    return std::any_of(view.Menu.begin(), view.Menu.end(),
                       [&name](const TMenuItemDef& item) { return item.Name == name; });
  };
  EXPECT_TRUE(has("popHalvinOma"));
  EXPECT_FALSE(SameMenu(view.Menu, MenuOf(0)));
  EXPECT_TRUE(SameMenu(MenuOf(60), MenuOf(0)));
  const auto checked = [&view](const std::string& name) {
    for (const auto& check : view.MenuChecks)
      if (check.first == name) return check.second ? 1 : 0;
    return -1;
  };
  EXPECT_EQ(checked("popVarttihinnat"), 0);
  EXPECT_EQ(checked("popIlmoitusalue"), 1);
  EXPECT_EQ(checked("popIlmoitukset"), 0);
  EXPECT_EQ(checked("popHalvinOma"), 1);
  EXPECT_EQ(checked("popHalvin0"), 0);
}

// ---- Settings written back ----

TEST(StateSettings, EachKeyIsWrittenIntoItsSectionAndReadBack) {
  struct Case {
    TSettingKey key;
    const char* line;  // section and line in the file
    void (*change)(TOrvantiSettings&);
    bool (*readBack)(const TOrvantiSettings&);
  };
  const Case cases[] = {
      {TSettingKey::Vaakapalkkeja, "[Orvanti]\r\nVaakapalkkeja=9",
       [](TOrvantiSettings& s) { s.Vaakapalkkeja = 9; },
       [](const TOrvantiSettings& s) { return s.Vaakapalkkeja == 9; }},
      {TSettingKey::Vartti, "[Hinnat]\r\nVartti=0", [](TOrvantiSettings& s) { s.Vartti = false; },
       [](const TOrvantiSettings& s) { return !s.Vartti; }},
      {TSettingKey::Ilmoitusalue, "[Orvanti]\r\nIlmoitusalue=0",
       [](TOrvantiSettings& s) { s.Ilmoitusalue = false; },
       [](const TOrvantiSettings& s) { return !s.Ilmoitusalue; }},
      {TSettingKey::Ilmoitukset, "[Orvanti]\r\nIlmoitukset=0",
       [](TOrvantiSettings& s) { s.Ilmoitukset = false; },
       [](const TOrvantiSettings& s) { return !s.Ilmoitukset; }},
      {TSettingKey::HalvinJakso, "[Orvanti]\r\nHalvinJakso=45",
       [](TOrvantiSettings& s) { s.HalvinJakso = 45; },
       [](const TOrvantiSettings& s) { return s.HalvinJakso == 45; }},
      {TSettingKey::HuominenIlmoitettu, "[Orvanti]\r\nHuominenIlmoitettu=2025-12-17",
       [](TOrvantiSettings& s) { s.HuominenIlmoitettu = "2025-12-17"; },
       [](const TOrvantiSettings& s) { return s.HuominenIlmoitettu == "2025-12-17"; }},
      {TSettingKey::StaticDate, "[Laskenta]\r\nStaticDate=1",
       [](TOrvantiSettings& s) { s.StaticDate = true; },
       [](const TOrvantiSettings& s) { return s.StaticDate; }},
      {TSettingKey::SiirtoYo, "[Kokonaishinta]\r\nSiirtoYo=1.95",
       [](TOrvantiSettings& s) { s.Kokonaishinta.SiirtoYo = 1.95; },
       [](const TOrvantiSettings& s) { return s.Kokonaishinta.SiirtoYo == 1.95; }},
      {TSettingKey::YoAlkaa, "[Kokonaishinta]\r\nYoAlkaa=22",
       [](TOrvantiSettings& s) { s.Kokonaishinta.YoAlkaa = 22; },
       [](const TOrvantiSettings& s) { return s.Kokonaishinta.YoAlkaa == 22; }},
      {TSettingKey::YoLoppuu,
       "[Kokonaishinta]\r\nYoLoppuu=", [](TOrvantiSettings& s) { s.Kokonaishinta.YoLoppuu = -1; },
       [](const TOrvantiSettings& s) { return s.Kokonaishinta.YoLoppuu == -1; }},
      {TSettingKey::Naytetaan, "[Kokonaishinta]\r\nNaytetaan=1",
       [](TOrvantiSettings& s) { s.Kokonaishinta.Naytetaan = true; },
       [](const TOrvantiSettings& s) { return s.Kokonaishinta.Naytetaan; }},
      {TSettingKey::Tuntikeskiarvo, "[Hinnat]\r\nTuntikeskiarvo=1",
       [](TOrvantiSettings& s) { s.Tuntikeskiarvo = true; },
       [](const TOrvantiSettings& s) { return s.Tuntikeskiarvo; }},
      {TSettingKey::Hakukomento, "[Hinnat]\r\nHakukomento=hae",
       [](TOrvantiSettings& s) { s.Hakukomento = "hae"; },
       [](const TOrvantiSettings& s) { return s.Hakukomento == "hae"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WorkFolder folder;
    TOrvantiSettings settings;
    c.change(settings);
    WriteSetting(settings, c.key);
    // That key alone, in its section.
    EXPECT_EQ(ReadBytes(IniFileName), std::string(c.line) + "\r\n");
    EXPECT_TRUE(c.readBack(ReadSettings()));
  }
}

// With the totals on, everything drawn, the icon, the tooltip and the cheapest window are of the
// totals, the title says so and the read-out tells the parts; switched off, the exchange prices.
TEST(StateTotals, TheShownPricesAreTheTotalsWhileSwitchedOn) {
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "totals" : "exchange prices");
    TOrvantiState state;
    state.Settings.Kokonaishinta = TestContract(22, 7, false, shown);
    FillState(state, "16.12.", 7.3, EiHintaa);
    // Cheapest 2 h of even exchange prices: now, but on the totals at 22.00 with night transfer.
    state.Settings.HalvinJakso = 120;
    state.CheckDay(FinnishTimeOfLocal(kNow));
    state.UpdateCheapest();
    const TOrvantiView view = ViewOf(state, {true, 127});
    const double now = shown ? 13.7 : 7.3;
    ASSERT_NE(view.Display.PriceModel, nullptr);
    EXPECT_NEAR(view.Display.PriceModel->Hinta[0][38], now, 1e-9);  // 09.30
    EXPECT_NEAR(view.Display.PriceModel->Hinta[0][90], shown ? 12.5 : 7.3, 1e-9);
    EXPECT_EQ(view.Display.SpotModel, shown ? state.Model.get() : nullptr);
    EXPECT_EQ(state.Model->Hinta[0][38], 7.3);  // the exchange model stays for the export
    EXPECT_EQ(view.Title, shown ? "Orvanti 16.12. klo 09, kokonaishinta" : "Orvanti 16.12. klo 09");
    EXPECT_EQ(view.Icon.Text, shown ? "14" : "7.3");
    EXPECT_EQ(view.Tip.rfind(shown ? "Orvanti 09.30–09.45: kokonaishinta 13.7 c/kWh, pörssi 7.3"
                                   : "Orvanti 09.30–09.45: 7.3 c/kWh",
                             0),
              0u)
        << view.Tip;
    ASSERT_EQ(state.Cheapest.Status, TCheapestStatus::Found);
    EXPECT_EQ(state.Cheapest.StartDay, 0);
    EXPECT_EQ(state.Cheapest.StartSlot, shown ? 88 : 38);
    EXPECT_NEAR(state.Cheapest.Mean, shown ? 12.5 : 7.3, 1e-9);
    const auto checks = MenuChecksOf(state);
    EXPECT_NE(std::find(checks.begin(), checks.end(), std::make_pair(std::string("popKokonaishinta"), shown)),
              checks.end());
  }
}

// The read-out of a pressed slot: its parts while the totals are shown.
TEST(StateTotals, TheReadOutTellsTheSlotsParts) {
  for (const bool shown : {false, true}) {
    TOrvantiState state;
    state.Settings.Kokonaishinta = TestContract(22, 7, false, shown);
    FillState(state, "16.12.", 7.3, EiHintaa);
    state.CheckDay(FinnishTimeOfLocal(kNow));
    TOrvantiDisplay display;
    display.Input = DisplayInputOf(state);
    // The first quarter of 22.00 on a chart of 96 quarters past the margin.
    const std::string hint = ChartHintAt(display, ChartLeftMargin + 88 * 4 + 1, ChartLeftMargin + 96 * 4);
    EXPECT_EQ(hint, shown ? "  22-22.25\n7.3 + 0.5 marg + 1.9 siirto + 2.8 vero = 12.5 c/kWh\n"
                          : "  22-22.25\n7.3 c/kWh\n");
  }
}

// ---- The hourly means ----

// Today's quarters at 8.0 but for four hours of 16 December, tomorrow unknown: hours 9 and 10 (whose
// quarters are 1, 1, 5, 5 and 5, 5, 1, 1) have the mean 3.0, hours 13 and 14 (9, 9, 2, 2 and 2, 2,
// 9, 9) the mean 5.5, while the cheapest hour of quarters runs from 13.30 at 2.0.
void FillHourlyState(TOrvantiState& state) {
  FillState(state, "16.12.", 8.0, EiHintaa);
  const double quarters[][4] = {{1, 1, 5, 5}, {5, 5, 1, 1}, {9, 9, 2, 2}, {2, 2, 9, 9}};
  const int hours[] = {9, 10, 13, 14};
  for (int i = 0; i < 4; ++i)
    for (int q = 0; q < 4; ++q) state.Model->Hinta[0][hours[i] * 4 + q] = quarters[i][q];
  state.Model->Laske();
  state.Settings.HalvinJakso = 60;
}

// Switched on, everything drawn, the icon, the tooltip and the cheapest window are of the hourly
// means, and the window moves in whole hours; the exchange model stays as read for the export.
// Switched off, the quarter prices as ever.
TEST(StateHourlyMeans, TheShownPricesAreTheHourlyMeansWhileSwitchedOn) {
  for (const bool means : {false, true}) {
    SCOPED_TRACE(means ? "hourly means" : "quarter prices");
    TOrvantiState state;
    FillHourlyState(state);
    if (means) {
      EXPECT_EQ(Command(state, TCommand::HourlyMeans).front(), TEffect::WriteOf(TSettingKey::Tuntikeskiarvo));
    }
    state.CheckDay(FinnishTimeOfLocal(kNow));
    state.UpdateCheapest();
    const TOrvantiView view = ViewOf(state, {true, 127});
    ASSERT_NE(view.Display.PriceModel, nullptr);
    for (int s = 0; s < 96; ++s) {
      const double mean = s / 4 == 9 || s / 4 == 10 ? 3.0 : s / 4 == 13 || s / 4 == 14 ? 5.5 : 8.0;
      EXPECT_EQ(view.Display.PriceModel->Hinta[0][s], means ? mean : state.Model->Hinta[0][s]) << s;
    }
    EXPECT_EQ(state.Model->Hinta[0][38], 5.0);
    EXPECT_EQ(view.Display.SpotModel, nullptr);
    EXPECT_EQ(view.Title, "Orvanti 16.12. klo 09");
    EXPECT_EQ(view.Icon.Text, means ? "3.0" : "5.0");
    EXPECT_EQ(view.Tip.rfind(means ? "Orvanti 09.30–09.45: 3.0 c/kWh" : "Orvanti 09.30–09.45: 5.0 c/kWh", 0),
              0u)
        << view.Tip;
    // The quarters' cheapest hour is 13.30-14.30; of the means' hours the current one, from 09.00
    // (not from the current quarter, 09.30, though the means cost the same there).
    ASSERT_EQ(state.Cheapest.Status, TCheapestStatus::Found);
    EXPECT_EQ(state.Cheapest.StartDay, 0);
    EXPECT_EQ(state.Cheapest.StartSlot, means ? 36 : 54);
    EXPECT_EQ(state.Cheapest.Slots, 4);
    EXPECT_NEAR(state.Cheapest.Mean, means ? 3.0 : 2.0, 1e-9);
    const auto checks = MenuChecksOf(state);
    EXPECT_NE(
        std::find(checks.begin(), checks.end(), std::make_pair(std::string("popTuntikeskiarvot"), means)),
        checks.end());
  }
}

// With the price paid shown too, each slot is the mean of its hour's totals, and the read-out and
// the tooltip tell the parts of the hour's mean exchange price.
TEST(StateHourlyMeans, WithThePricePaidTheReadOutTellsTheHoursParts) {
  TOrvantiState state;
  state.Settings.Kokonaishinta = TestContract(22, 7, false, true);
  FillHourlyState(state);
  Command(state, TCommand::HourlyMeans);
  state.CheckDay(FinnishTimeOfLocal(kNow));
  const TOrvantiView view = ViewOf(state, {true, 127});
  ASSERT_NE(view.Display.PriceModel, nullptr);
  EXPECT_NEAR(view.Display.PriceModel->Hinta[0][38], 9.4, 1e-9);
  EXPECT_NEAR(view.Display.PriceModel->Hinta[0][90], 13.2, 1e-9);
  EXPECT_EQ(view.Display.SpotModel, state.Shown.Means.get());
  EXPECT_EQ(view.Tip.rfind("Orvanti 09.30–09.45: kokonaishinta 9.4 c/kWh, pörssi 3.0", 0), 0u) << view.Tip;
  TOrvantiDisplay display;
  display.Input = view.Display;
  EXPECT_EQ(ChartHintAt(display, ChartLeftMargin + 38 * 4 + 1, ChartLeftMargin + 96 * 4),
            " 9.5-9.75\n3.0 + 0.5 marg + 3.1 siirto + 2.8 vero = 9.4 c/kWh\n");

  // Switched off again: the totals of the quarter prices.
  Command(state, TCommand::HourlyMeans);
  state.CheckDay(FinnishTimeOfLocal(kNow));
  EXPECT_EQ(state.Shown.Means, nullptr);
  EXPECT_NEAR(ViewOf(state, {true, 127}).Display.PriceModel->Hinta[0][38], 11.4, 1e-9);
}

// In hourly mode the prices are hourly already: the switch shows them as they are.
TEST(StateHourlyMeans, HourlyPricesStayAsTheyAre) {
  TOrvantiState state;
  state.Settings.Vartti = false;
  state.Settings.Tuntikeskiarvo = true;
  state.CreateModel();
  for (int s = 0; s < 24; ++s) state.Model->Hinta[0][s] = 2.0 + s % 7;
  state.Model->Paivays = "16.12.";
  state.Model->Laske();
  state.CheckDay(FinnishTimeOfLocal(kNow));
  const TPorssihinnat* shown = ViewOf(state, {}).Display.PriceModel;
  ASSERT_NE(shown, nullptr);
  for (int s = 0; s < 24; ++s) EXPECT_EQ(shown->Hinta[0][s], state.Model->Hinta[0][s]) << s;
}

// The price paid's dialog: the fields it opens with, what each typed text is taken as, and the
// seasonal fee kept only while its check box is on.

// The price paid's dialog: the fields it opens with, what each typed text is taken as, the
// seasonal fee enabled and kept only while its check box is on, and the fields left alone keeping
// their values exactly, so that only the keys the user changed are written.
TEST(StateTotals, TheDialogsFieldsAndWhatTheyAreTakenAs) {
  TTotalPriceSettings before = TestContract(22, 7, false, true);
  before.SiirtoTalvi = 5.25;
  const std::vector<TDialogField> opened = TotalPriceFields(before);
  ASSERT_EQ(opened.size(), 8u);
  const char* const texts[] = {"0.5", "2.8", "3.1", "1.9", "22", "7", "", "5.25"};
  for (std::size_t i = 0; i < opened.size(); ++i) EXPECT_EQ(opened[i].Text, texts[i]) << i;
  EXPECT_TRUE(opened[6].Checked);
  EXPECT_EQ(opened[7].EnabledBy, 6);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(opened[i].EnabledBy, -1) << i;
  // Without a seasonal tariff its box opens unticked, its fee empty.
  const std::vector<TDialogField> plain = TotalPriceFields(TTotalPriceSettings());
  EXPECT_FALSE(plain[6].Checked);
  EXPECT_EQ(plain[7].Text, "");
  EXPECT_EQ(plain[4].Text, "");

  struct Case {
    const char* name;
    int field;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"empty figure", 0, "", ""},
      {"negative figure", 2, "-0.25", ""},
      {"decimal comma", 1, "2,8", "käytä desimaalipistettä"},
      {"two commas", 1, "2,8,1", "ei ole luku"},
      {"unit typed", 3, "1.9 c", "ei ole luku"},
      {"at the top of the range", 0, "1000", ""},
      {"at the foot of the range", 3, "-100", ""},
      {"above the range", 0, "1000.01", "ei ole välillä -100…1000"},
      {"below the range", 7, "-100.5", "ei ole välillä -100…1000"},
      {"twenty digits", 0, "99999999999999999999", "ei ole välillä -100…1000"},
      {"an exponent", 2, "1e16", "ei ole luku"},
      {"infinity", 2, "inf", "ei ole luku"},
      {"empty hour", 4, " ", ""},
      {"hour 0", 5, "0", ""},
      {"hour 24", 4, "24", "ei ole tunti 0–23"},
      {"half hour", 5, "6.5", "ei ole tunti 0–23"},
      {"hour of many digits", 5, "99999999999999999999", "ei ole tunti 0–23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TDialogField> fields = opened;
    fields[static_cast<std::size_t>(c.field)].Text = c.text;
    const std::vector<std::string> reasons = CheckTotalPriceFields(fields);
    for (std::size_t i = 0; i < reasons.size(); ++i)
      EXPECT_EQ(reasons[i], static_cast<int>(i) == c.field ? c.reason : "") << i;
  }

  // The winter fee is not looked at while its box is off.
  std::vector<TDialogField> unticked = opened;
  unticked[6].Checked = false;
  unticked[7].Text = "x";
  EXPECT_EQ(CheckTotalPriceFields(unticked)[7], "");
  unticked[6].Checked = true;
  EXPECT_EQ(CheckTotalPriceFields(unticked)[7], "ei ole luku");

  std::vector<TDialogField> fields = opened;
  fields[0].Text = "";
  fields[5].Text = "";
  fields[6].Checked = false;
  const TTotalPriceSettings after = TotalPriceOfFields(fields, before);
  EXPECT_EQ(after.Marginaali, 0.0);
  EXPECT_EQ(after.Vero, 2.8);
  EXPECT_EQ(after.YoAlkaa, 22);
  EXPECT_EQ(after.YoLoppuu, -1);
  EXPECT_FALSE(after.HasNightFee());
  EXPECT_EQ(after.SiirtoTalvi, 0.0);
  EXPECT_TRUE(after.Naytetaan);

  // A figure that its field rounds keeps its value while the field is left alone.
  TOrvantiSettings was;
  was.Kokonaishinta = before;
  was.Kokonaishinta.Vero = 2.8275249;
  std::vector<TDialogField> typed = TotalPriceFields(was.Kokonaishinta);
  EXPECT_EQ(typed[1].Text, "2.827525");
  typed[0].Text = "0.6";
  TOrvantiSettings now = was;
  now.Kokonaishinta = TotalPriceOfFields(typed, was.Kokonaishinta);
  EXPECT_EQ(now.Kokonaishinta.Vero, 2.8275249);
  EXPECT_EQ(now.Kokonaishinta.Marginaali, 0.6);
  EXPECT_EQ(ChangedSettingKeys(was, now), std::vector<TSettingKey>{TSettingKey::Marginaali});
  // Unticked and ticked again, the winter fee is back as it was.
  typed[6].Checked = false;
  EXPECT_EQ(TotalPriceOfFields(typed, was.Kokonaishinta).SiirtoTalvi, 0.0);
  typed[6].Checked = true;
  EXPECT_EQ(TotalPriceOfFields(typed, was.Kokonaishinta).SiirtoTalvi, 5.25);
}

}  // namespace

// The clock fields are places in today's row of slots, counted in real time from midnight, and the
// title's hour is the clock's: on the days the clocks change they differ by an hour after the change.
TEST(StateClock, ClockFieldsCountRealTimeOnTheDaysTheClocksChange) {
  struct Case {
    const char* name;
    TFinnishTime now;
    int quarter;
    int clockHour;
  };
  const Case cases[] = {
      {"an ordinary day", {EncodeDateTime(2025, 12, 16, 13, 20), 120}, 53, 13},
      {"autumn, before the change", {EncodeDateTime(2026, 10, 25, 2, 40), 180}, 10, 2},
      {"autumn, the first 03:35", {EncodeDateTime(2026, 10, 25, 3, 35), 180}, 14, 3},
      {"autumn, the second 03:35", {EncodeDateTime(2026, 10, 25, 3, 35), 120}, 18, 3},
      {"autumn, after the change", {EncodeDateTime(2026, 10, 25, 5, 10), 120}, 24, 5},
      {"autumn, the last quarter", {EncodeDateTime(2026, 10, 25, 23, 59), 120}, 99, 23},
      {"spring, before the change", {EncodeDateTime(2027, 3, 28, 2, 50), 120}, 11, 2},
      {"spring, after the change", {EncodeDateTime(2027, 3, 28, 4, 0), 180}, 12, 4},
      {"spring, the last quarter", {EncodeDateTime(2027, 3, 28, 23, 59), 180}, 91, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrvantiState state;
    state.ReadClock(c.now);
    EXPECT_EQ(state.CurrentQuarter, c.quarter);
    EXPECT_EQ(state.CurrentHour, c.quarter / 4);
    EXPECT_EQ(state.ClockHour, c.clockHour);
  }
}
