// A modal dialog of labelled fields: one row a field, its label before it, its unit after it and,
// while the field's text is not accepted, the reason beside it; a row may be a check box instead.
// OK is refused while any field has a reason; Cancel and the close button change nothing. The
// window logic asks for it through PlatformServices::AskFields, as for a message box; no toolkit
// type here.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TDialogField {
  enum class TKind { Text, Check };
  TKind Kind = TKind::Text;
  // The label before a text field, or the check box's own text.
  std::string Label;
  // The unit after a text field ("c/kWh"); empty for none.
  std::string Unit;
  // A text field's text, and a check box's state: what the dialog opens with, and what it closed
  // with after OK.
  std::string Text;
  bool Checked = false;
  // The index of the check box that enables this text field, -1 for none: while that box is not
  // checked the field is greyed and cannot be edited, and its text stays as it stands.
  int EnabledBy = -1;
};

// The reasons, one for each field in order, why its text is not accepted; an empty reason accepts it.
// Asked again after every change of a field.
using TFieldsCheck = std::function<std::vector<std::string>(const std::vector<TDialogField>&)>;
