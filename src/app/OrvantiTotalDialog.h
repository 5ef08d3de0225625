// The dialog of the price paid (menu "Kokonaishinta…"): its fields made from the settings, the
// check of what is typed, and the settings made from the fields after OK.
#pragma once

#include <string>
#include <vector>

#include "FieldsDialog.h"
#include "OrvantiTotalPrice.h"

// The dialog's caption.
extern const char kTotalPriceDialogCaption[];

// The fields in order: margin, tax, transfer, night transfer, the night's first and last hour,
// the seasonal tariff's check box and its winter weekday fee, which the box enables. Figures as
// TotalPriceText writes them, an hour not set empty, the winter fee empty while there is no
// seasonal tariff.
std::vector<TDialogField> TotalPriceFields(const TTotalPriceSettings& settings);

// The reasons of the fields, as ReadTotalPriceValue reads each (an empty field is accepted): a
// figure that is no number is "ei ole luku", one with a decimal comma "käytä desimaalipistettä",
// one outside its key's range "ei ole välillä -100…1000"; an hour that is not a whole hour 0..23
// is "ei ole tunti 0–23". The winter fee is not looked at while its box is off.
std::vector<std::string> CheckTotalPriceFields(const std::vector<TDialogField>& fields);

// The settings of accepted fields: an empty figure is 0, an empty hour not set, the winter fee 0
// while the check box is off; a field whose text is as the dialog opened it from before keeps
// before's value exactly; Naytetaan as it was in before.
TTotalPriceSettings TotalPriceOfFields(const std::vector<TDialogField>& fields,
                                       const TTotalPriceSettings& before);
