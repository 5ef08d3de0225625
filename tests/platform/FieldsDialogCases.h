// The fields and the check that the tests of each backend's dialog of labelled fields open it with
// (test_qt_fields_dialog.cpp, test_win32_fields_dialog.cpp): a figure with its unit, a check box,
// an hour; labels as long as the program's own, so that a layout too narrow for them shows.
#pragma once

#include <string>
#include <vector>

#include "FieldsDialog.h"

// Field 0: a figure in c/kWh, "0"; field 1: a check box, not checked; field 2: an hour, "22";
// field 3: a figure that the check box enables, empty.
inline std::vector<TDialogField> DialogCaseFields() {
  TDialogField figure;
  figure.Label = "Siirto päivällä (tai aina)";
  figure.Unit = "c/kWh";
  figure.Text = "0";
  TDialogField seasonal;
  seasonal.Kind = TDialogField::TKind::Check;
  seasonal.Label = "Kausisiirto: talviarkipäivä 1.11.–31.3. ma–la klo 7–22";
  TDialogField hour;
  hour.Label = "Yö alkaa";
  hour.Unit = "klo";
  hour.Text = "22";
  TDialogField winter;
  winter.Label = "Siirto talviarkipäivänä";
  winter.Unit = "c/kWh";
  winter.EnabledBy = 1;
  return {figure, seasonal, hour, winter};
}

// The reason a text is refused: the longest the program gives.
constexpr char kDialogCaseReason[] = "ei ole välillä -100…1000";

// A field is refused unless it is empty or digits with at most one point.
inline std::vector<std::string> DialogCaseCheck(const std::vector<TDialogField>& fields) {
  std::vector<std::string> reasons;
  for (const TDialogField& field : fields) {
    bool ok = true;
    int points = 0;
    for (char c : field.Text) {
      if (c == '.') ++points;
      if ((c < '0' || c > '9') && c != '.') ok = false;
    }
    reasons.push_back(ok && points <= 1 ? "" : kDialogCaseReason);
  }
  return reasons;
}
