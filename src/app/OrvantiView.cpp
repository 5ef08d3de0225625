/*
 * Turns a TOrvantiState into the texts, flags and menu that the window and tray show, keeping
 * nothing between calls. ViewOf ties the rest together: it makes the drawing's input first, then
 * writes the icon, the tooltip and tomorrow's notice from that same input, so they speak of the
 * prices being drawn. The title, the menu and its checks are read from the state directly. The
 * input points to a price model it does not own, so a view must not outlive the models of its
 * state.
 */
#include "OrvantiView.h"

#include "KvStrNum.h"
#include "OrvantiCheapestMenu.h"
#include "OrvantiCheapestText.h"
#include "OrvantiStatus.h"
#include "OrvantiTextFit.h"
#include "OrvantiVersion.h"

const char kCloseQuestion[] = "Suljetaan ohjelma.";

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

// Vaakapalkkeja counts the current hour too, hence the one taken off: 8 bars read "Kuluvan ja 7:n
// seuraavan tunnin".
std::string StripHintOf(const TOrvantiState& state) {
  return "Kuluvan ja " + IntToText(state.Settings.Vaakapalkkeja - 1) +
         ":n seuraavan tunnin hinnat.\nYläreunassa kuluvan tunnin minuuttiviiva";
}

TDisplayInput DisplayInputOf(const TOrvantiState& state) {
  TDisplayInput input;
  input.CurrentHour = state.CurrentHour;
  input.CurrentQuarter = state.CurrentQuarter;
  input.CurrentMinute = state.CurrentMinute;
  input.Vaakapalkkeja = state.Settings.Vaakapalkkeja;
  input.RajaH = state.Settings.RajaH;
  input.RajaM = state.Settings.RajaM;
  input.RajaL = state.Settings.RajaL;
  input.SlotsPerDay = state.ModelSlotsPerDay();
  input.PriceModel = state.ShownModel();
  // Only when the model drawn is the totals model itself do the exchange prices and the fee
  // settings go along; TrayTip names both prices once SpotModel is set, and one price otherwise.
  if (state.Shown.Totals && input.PriceModel == state.Shown.Totals.get()) {
    input.SpotModel = state.ShownSpotModel();
    input.Totals = state.Settings.Kokonaishinta;
    input.Today = state.Today;
  }
  input.NoPricesText = state.NoPricesText;
  input.FetchTrouble = state.FetchTrouble;
  input.Cheapest = state.Cheapest;
  input.CheapestLine = CheapestWindowText(state.Cheapest, input.SlotsPerDay);
  return input;
}

std::string TitleOf(const TOrvantiState& state) {
  const std::string date = state.Model ? Latin1ToUtf8(state.Model->Paivays) : std::string();
  const std::string hour = IntToTextPadded(state.ClockHour, 2);
  if (date.empty()) return "Orvanti, ei hintoja, klo " + hour;
  std::string text = date + " klo " + hour;
  // The parentheses go on before the totals' suffix, which so stays outside them: "Orvanti (… klo
  // 07), kokonaishinta".
  if (!state.PricesToday) text = "(" + text + ")";
  if (state.Shown.Totals) text += ", kokonaishinta";
  return "Orvanti " + text;
}

// An item's last field names its parent, empty at the top level. The names are also the keys
// MenuChecksOf uses, so a rename has to be made in both.
std::vector<TMenuItemDef> MenuOf(int halvinJakso) {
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
      {"popTuntikeskiarvot", "Tuntikeskiarvot", "Varttihinnoista tunnin keskiarvo", 0, "Asetukset1"},
      {"popIlmoitusalue", "Ilmoitusalueen kuvake", "", 0, "Asetukset1"},
      {"popIlmoitukset", "Ilmoitukset", "", 0, "Asetukset1"},
      {"popKokonaishinta", "Näytä &kokonaishinta", "Marginaali, siirto ja vero hintoihin", 0, "Asetukset1"},
      {"popKokonaishintaAsetukset", "K&okonaishinta…", "Marginaali, siirto ja vero", 0, "Asetukset1"},
  };
  // Added here so that the cheapest window's items come after the settings and before "Tietoa" and
  // "Sulje".
  for (const TMenuItemDef& item : CheapestMenuItems(halvinJakso)) items.push_back(item);
  items.push_back({"popAbout", "Tieto&a", "", vkF1, ""});
  items.push_back({"popClose", "Sulje", "", scAlt + vkF4, ""});
  return items;
}

std::vector<std::pair<std::string, bool>> MenuChecksOf(const TOrvantiState& state) {
  std::vector<std::pair<std::string, bool>> checks = {
      {"popVarttihinnat", state.Settings.Vartti},
      {"popTuntikeskiarvot", state.Settings.Tuntikeskiarvo},
      {"popIlmoitusalue", state.Settings.Ilmoitusalue},
      {"popIlmoitukset", state.Settings.Ilmoitukset},
      {"popKokonaishinta", state.Settings.Kokonaishinta.Naytetaan},
  };
  for (const auto& check : CheapestMenuChecks(state.Settings.HalvinJakso)) checks.push_back(check);
  return checks;
}

bool SameMenu(const std::vector<TMenuItemDef>& a, const std::vector<TMenuItemDef>& b) {
  // Equal sizes are settled first, which keeps b[i] in range below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // A difference in the hint or shortcut alone counts too; a field left out of this test could
    // change unnoticed.
    if (a[i].Name != b[i].Name || a[i].Caption != b[i].Caption || a[i].Hint != b[i].Hint ||
        a[i].ShortCut != b[i].ShortCut || a[i].Parent != b[i].Parent)
      return false;
  }
  return true;
}

TOrvantiView ViewOf(const TOrvantiState& state, const TViewHost& host) {
  TOrvantiView view;
  view.Title = TitleOf(state);
  view.Display = DisplayInputOf(state);
  // Without prices the chart says why, and its tooltip has the whole of what it may have to shorten.
  const bool hasPrices = state.Model && state.Model->HasPrices();
  // The slots per day come from view.Display, so it has to be filled before this.
  view.ChartHint = WithCheapestLine(hasPrices ? state.FetchTrouble : JoinLines(state.NoPricesText),
                                    state.Cheapest, view.Display.SlotsPerDay);
  view.TrayIconShown = state.Settings.Ilmoitusalue;
  // Hiding needs both the setting and a real area, while the icon and tooltip below are made on
  // the setting alone.
  view.MinimizeHides = state.Settings.Ilmoitusalue && host.TrayAvailable;
  if (view.TrayIconShown) {
    view.Icon = TrayIconOf(view.Display, state.PricesToday);
    view.Tip = TrayTip(view.Display, state.PricesToday, host.MaxTipLength);
  }
  // The due flags are only read here: a second view of the same state lists the same notices
  // again. When both are due, tomorrow's prices come first.
  if (state.NoticesOn()) {
    if (state.NoticesDue.TomorrowArrived) view.Notices.push_back(TomorrowNoticeText(view.Display));
    if (state.NoticesDue.WindowBegins) view.Notices.push_back(CheapestBeginsNoticeText(state.Cheapest));
  }
  view.Menu = MenuOf(state.Settings.HalvinJakso);
  view.MenuChecks = MenuChecksOf(state);
  return view;
}
