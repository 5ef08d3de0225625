// The dialog of labelled fields of the Win32 backend under Wine, driven by messages from a timer
// while its loop runs: a field that is not accepted shows its reason, OK is disabled and refused
// until it is mended; OK hands back what was typed and checked; Cancel and the close button change
// nothing.
#include "Win32Api.h"
// Win32Api.h first: the names it undefines must stay undefined for the headers below.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FormApplication.h"
#include "WideText.h"
#include "Win32FieldsDialog.h"

namespace {

std::vector<TDialogField> Fields() {
  TDialogField margin;
  margin.Label = "Marginaali";
  margin.Unit = "c/kWh";
  margin.Text = "0";
  TDialogField seasonal;
  seasonal.Kind = TDialogField::TKind::Check;
  seasonal.Label = "Kausisiirto";
  return {margin, seasonal};
}

// A field is refused unless it is digits with at most one point.
std::vector<std::string> Check(const std::vector<TDialogField>& fields) {
  std::vector<std::string> reasons;
  for (const TDialogField& field : fields) {
    bool ok = true;
    int points = 0;
    for (char c : field.Text) {
      if (c == '.') ++points;
      if ((c < '0' || c > '9') && c != '.') ok = false;
    }
    reasons.push_back(ok && points <= 1 ? "" : "ei ole luku");
  }
  return reasons;
}

// The steps a timer plays on the dialog, one a tick once it is up; the last one closes it.
std::vector<std::function<void(HWND)>> steps;
std::size_t nextStep = 0;
ULONGLONG giveUpAt = 0;

VOID CALLBACK PlayStep(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowW(kFieldsDialogClass, nullptr);
  if (dialog == nullptr || !IsWindowVisible(dialog)) {
    if (GetTickCount64() < giveUpAt) return;
    KillTimer(nullptr, timer);
    return;
  }
  if (nextStep >= steps.size() || GetTickCount64() >= giveUpAt) {
    // A guard against a dialog that did not close: the test fails instead of hanging.
    KillTimer(nullptr, timer);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  steps[nextStep++](dialog);
}

bool AskWithSteps(std::vector<TDialogField>& fields, std::vector<std::function<void(HWND)>> script) {
  steps = std::move(script);
  nextStep = 0;
  giveUpAt = GetTickCount64() + 30000;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, PlayStep);
  const bool ok = PlatformAskFields("Kokonaishinta", fields, Check);
  KillTimer(nullptr, timer);
  EXPECT_EQ(nextStep, steps.size());
  return ok;
}

std::string TextOf(HWND control) {
  wchar_t text[256] = {};
  GetWindowTextW(control, text, 256);
  return WideToUtf8(text);
}

HWND Field(HWND dialog, int i) {
  return GetDlgItem(dialog, kFieldsDialogFirstId + i);
}

TEST(Win32FieldsDialog, OkIsRefusedUntilTheFieldIsMendedAndThenHandsBackTheFields) {
  std::vector<TDialogField> fields = Fields();
  const bool ok = AskWithSteps(
      fields, {
                  [](HWND dialog) {
                    wchar_t title[64] = {};
                    GetWindowTextW(dialog, title, 64);
                    EXPECT_EQ(WideToUtf8(title), "Kokonaishinta");
                    EXPECT_EQ(TextOf(Field(dialog, 0)), "0");
                    SetWindowTextW(Field(dialog, 0), L"0,5");
                    EXPECT_EQ(TextOf(GetDlgItem(dialog, kFieldsDialogFirstReasonId)), "ei ole luku");
                    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                    // OK by its message, as Enter sends it: refused.
                    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                  },
                  [](HWND dialog) {
                    EXPECT_TRUE(IsWindowVisible(dialog));
                    SetWindowTextW(Field(dialog, 0), L"0.5");
                    EXPECT_EQ(TextOf(GetDlgItem(dialog, kFieldsDialogFirstReasonId)), "");
                    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                    SendMessageW(Field(dialog, 1), BM_CLICK, 0, 0);
                    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
                  },
              });
  EXPECT_TRUE(ok);
  EXPECT_EQ(fields[0].Text, "0.5");
  EXPECT_TRUE(fields[1].Checked);
}

TEST(Win32FieldsDialog, CancelAndTheCloseButtonChangeNothing) {
  const std::vector<std::function<void(HWND)>> closes = {
      [](HWND dialog) { SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); },
      [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); },
  };
  for (const auto& close : closes) {
    std::vector<TDialogField> fields = Fields();
    const bool ok = AskWithSteps(fields, {[&close](HWND dialog) {
                                   SetWindowTextW(Field(dialog, 0), L"7");
                                   SendMessageW(Field(dialog, 1), BM_CLICK, 0, 0);
                                   close(dialog);
                                 }});
    EXPECT_FALSE(ok);
    EXPECT_EQ(fields[0].Text, "0");
    EXPECT_FALSE(fields[1].Checked);
  }
}

}  // namespace
