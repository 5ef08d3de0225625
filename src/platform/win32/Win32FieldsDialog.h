// The names the dialog of labelled fields (PlatformAskFields) gives its window and controls, for
// tests that drive it by messages.
#pragma once

// The dialog window's class.
constexpr wchar_t kFieldsDialogClass[] = L"OrvantiFieldsDialog";
// Field i's control (EDIT or check box) and its reason (STATIC).
constexpr int kFieldsDialogFirstId = 100;
constexpr int kFieldsDialogFirstReasonId = 200;
