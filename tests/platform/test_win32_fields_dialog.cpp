// The dialog of labelled fields of the Win32 backend under Wine, driven by messages from a timer
// while its loop runs: a field that is not accepted shows its reason, OK is disabled and refused
// until it is mended; OK hands back what was typed and checked; Peruuta (Cancel) and the close
// button change nothing; a field that a check box enables is disabled while the box is not checked. At the
// screen's resolution (Wine's LogPixels) the dialog is laid out in the system's message font made for it: no
// control overlaps another or leaves the client area, each text fits its control, each column is as wide as
// its widest text, no empty band lies beside them, and a label, a unit and a reason stand on the line of
// their field's text, which sits in the middle of its field. Given ORVANTI_DIALOG_LAYOUT_DIR
// (fields_dialog_dpi.sh), the layout is also written there as layout-DPI.txt and, above 96 dpi, compared with
// the 96-dpi one found there: the font's height scaled by DPI / 96, the client size and every control's place
// and size as far as the texts, measured in the font of each resolution, scale with it. The dialog opens on
// the work area of its screen, also beside a window at the screen's edge, and a field's text is selected when
// the field gets the focus.
#include "Win32Api.h"
// Win32Api.h first: the names it undefines must stay undefined for the headers below.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FieldsDialogCases.h"
#include "FormApplication.h"
#include "WideText.h"
#include "Win32FieldsDialog.h"
#include "Win32FormWindow.h"
#include "Win32WindowTesting.h"

namespace {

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
  const bool ok = PlatformAskFields("Kokonaishinta", fields, DialogCaseCheck);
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
  std::vector<TDialogField> fields = DialogCaseFields();
  const bool ok = AskWithSteps(
      fields, {
                  [](HWND dialog) {
                    wchar_t title[64] = {};
                    GetWindowTextW(dialog, title, 64);
                    EXPECT_EQ(WideToUtf8(title), "Kokonaishinta");
                    EXPECT_EQ(TextOf(Field(dialog, 0)), "0");
                    SetWindowTextW(Field(dialog, 0), L"0,5");
                    EXPECT_EQ(TextOf(GetDlgItem(dialog, kFieldsDialogFirstReasonId)), kDialogCaseReason);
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

TEST(Win32FieldsDialog, AFieldItsBoxEnablesIsDisabledWhileTheBoxIsNotChecked) {
  std::vector<TDialogField> fields = DialogCaseFields();
  const bool ok = AskWithSteps(fields, {
                                           [](HWND dialog) {
                                             EXPECT_FALSE(IsWindowEnabled(Field(dialog, 3)));
                                             SendMessageW(Field(dialog, 1), BM_CLICK, 0, 0);
                                             EXPECT_TRUE(IsWindowEnabled(Field(dialog, 3)));
                                             SetWindowTextW(Field(dialog, 3), L"5.25");
                                             SendMessageW(Field(dialog, 1), BM_CLICK, 0, 0);
                                           },
                                           [](HWND dialog) {
                                             // Unticked: disabled, and what was typed stays.
                                             EXPECT_FALSE(IsWindowEnabled(Field(dialog, 3)));
                                             EXPECT_EQ(TextOf(Field(dialog, 3)), "5.25");
                                             SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
                                           },
                                       });
  EXPECT_TRUE(ok);
  EXPECT_FALSE(fields[1].Checked);
  EXPECT_EQ(fields[3].Text, "5.25");
}

TEST(Win32FieldsDialog, CancelAndTheCloseButtonChangeNothing) {
  const std::vector<std::function<void(HWND)>> closes = {
      [](HWND dialog) {
        EXPECT_EQ(TextOf(GetDlgItem(dialog, IDCANCEL)), "Peruuta");
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
      },
      [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); },
  };
  for (const auto& close : closes) {
    std::vector<TDialogField> fields = DialogCaseFields();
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

// A field's text is selected when the field gets the focus, at the opening and from another
// field, so that typing replaces it: 5 typed into "0" is 5, not 50 or 05.
TEST(Win32FieldsDialog, AFieldsTextIsSelectedWhenItGetsTheFocus) {
  std::vector<TDialogField> fields = DialogCaseFields();
  const auto selection = [](HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return std::to_string(start) + ".." + std::to_string(end);
  };
  const bool ok = AskWithSteps(fields, {[&](HWND dialog) {
                                          EXPECT_EQ(GetFocus(), Field(dialog, 0));
                                          EXPECT_EQ(selection(Field(dialog, 0)), "0..1");
                                          SendMessageW(Field(dialog, 0), WM_CHAR, L'5', 0);
                                          EXPECT_EQ(TextOf(Field(dialog, 0)), "5");
                                        },
                                        // Tab to the next field of text, past the check box.
                                        [&](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0); },
                                        [&](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0); },
                                        [&](HWND dialog) {
                                          EXPECT_EQ(GetFocus(), Field(dialog, 2));
                                          EXPECT_EQ(selection(Field(dialog, 2)), "0..2");
                                          SendMessageW(Field(dialog, 2), WM_CHAR, L'7', 0);
                                          SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
                                        }});
  ASSERT_TRUE(ok);
  EXPECT_EQ(fields[0].Text, "5");
  EXPECT_EQ(fields[2].Text, "7");
}

// Opened beside a main window at the right or the bottom edge of the screen, the dialog lies on
// the work area, its OK, Peruuta and close box there to be clicked.
TEST(Win32FieldsDialog, OpensOnTheWorkAreaBesideAWindowAtTheScreensEdge) {
  struct Case {
    const char* name;
    bool right;
    bool bottom;
  };
  const Case cases[] = {{"right edge", true, false}, {"bottom edge", false, true}, {"corner", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Win32FormWindow owner("Orvanti");
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    owner.SetWidth(386);
    owner.SetHeight(256);
    owner.SetLeft(c.right ? screenWidth - 120 : 40);
    owner.SetTop(c.bottom ? screenHeight - 60 : 40);
    owner.Show();
    ASSERT_TRUE(PumpUntil([&] { return owner.Showing(); }));
    std::vector<TDialogField> fields = DialogCaseFields();
    RECT frame = {};
    RECT work = {};
    AskWithSteps(fields, {[&](HWND dialog) {
                   GetWindowRect(dialog, &frame);
                   MONITORINFO monitor = {};
                   monitor.cbSize = sizeof monitor;
                   GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
                   work = monitor.rcWork;
                   SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
                 }});
    RECT inside = {};
    IntersectRect(&inside, &frame, &work);
    EXPECT_TRUE(EqualRect(&inside, &frame))
        << "the dialog at " << frame.left << "," << frame.top << " to " << frame.right << "," << frame.bottom
        << " leaves the work area " << work.right << "x" << work.bottom;
    // Beside its window still: right and down of its top left corner where there is room.
    RECT ownerFrame = {};
    GetWindowRect(owner.Handle(), &ownerFrame);
    if (!c.right) {
      EXPECT_EQ(frame.left, ownerFrame.left + 20);
    }
    if (!c.bottom) {
      EXPECT_EQ(frame.top, ownerFrame.top + 20);
    }
  }
  TakeQuit();
}

// A child of the dialog as it stands: its class, text, font, the text's size in that font and its
// box in the dialog's client area.
struct TPlaced {
  std::wstring kind;
  std::wstring text;
  bool hasFont = false;
  LOGFONTW font = {};
  SIZE textSize = {};
  RECT box = {};
  // An edit field's: how far below its top its text starts (its frame and its top margin).
  int textTop = 0;
};

// The dialog as laid out: its resolution (the screen's), client size and children in their order.
struct TLayout {
  int dpi = 0;
  int width = 0;
  int height = 0;
  // The character height (tmHeight) of the first child's font.
  int fontHeight = 0;
  std::vector<TPlaced> children;
};

SIZE TextSize(HFONT font, const std::wstring& text, TEXTMETRICW* metrics = nullptr) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ before = SelectObject(dc, font);
  SIZE size = {};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (metrics != nullptr) GetTextMetricsW(dc, metrics);
  SelectObject(dc, before);
  ReleaseDC(nullptr, dc);
  return size;
}

TLayout LayoutOf(HWND dialog) {
  TLayout layout;
  layout.dpi = ScreenDpi();
  RECT client = {};
  GetClientRect(dialog, &client);
  layout.width = client.right;
  layout.height = client.bottom;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    TPlaced placed;
    wchar_t kind[64] = {};
    GetClassNameW(child, kind, 64);
    placed.kind = kind;
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    placed.text = text;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    placed.hasFont = font != nullptr && GetObjectW(font, sizeof placed.font, &placed.font) != 0;
    TEXTMETRICW metrics = {};
    placed.textSize = TextSize(font, placed.text, &metrics);
    if (layout.fontHeight == 0) layout.fontHeight = metrics.tmHeight;
    GetWindowRect(child, &placed.box);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed.box), 2);
    if (placed.kind == L"Edit") {
      RECT client = {};
      GetClientRect(child, &client);
      RECT format = {};
      SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
      placed.textTop = (placed.box.bottom - placed.box.top - client.bottom) / 2 + format.top;
    }
    layout.children.push_back(placed);
  }
  return layout;
}

std::string Describe(const TPlaced& placed) {
  std::ostringstream text;
  text << WideToUtf8(placed.kind) << " \"" << WideToUtf8(placed.text) << "\" at " << placed.box.left << ","
       << placed.box.top << " to " << placed.box.right << "," << placed.box.bottom;
  return text.str();
}

void WriteLayout(const TLayout& layout, const std::string& path) {
  std::ofstream file(path);
  file << layout.dpi << ' ' << layout.width << ' ' << layout.height << ' ' << layout.fontHeight << '\n';
  for (const TPlaced& placed : layout.children)
    file << placed.box.left << ' ' << placed.box.top << ' ' << placed.box.right << ' ' << placed.box.bottom
         << '\n';
}

bool ReadLayout(const std::string& path, TLayout& layout) {
  std::ifstream file(path);
  if (!(file >> layout.dpi >> layout.width >> layout.height >> layout.fontHeight)) return false;
  TPlaced placed;
  while (file >> placed.box.left >> placed.box.top >> placed.box.right >> placed.box.bottom)
    layout.children.push_back(placed);
  return true;
}

// Within a pixel or two of the length at dpi `from` scaled to dpi `to`, and, for a length laid out
// from texts and frames, as much more as those may differ from scaled ones: the texts are measured
// in each resolution's own font (hinted to its pixels) and an edit field's frame keeps its pixels.
void ExpectScaled(int length, int before, int from, int to, const std::string& what, double share = 0.0) {
  const double want = before * to / static_cast<double>(from);
  EXPECT_LE(std::abs(length - want), 2.0 + share * std::abs(want))
      << what << ": " << length << " at " << to << " dpi, " << before << " at " << from << " dpi";
}

// The layout's share of a length that may differ from the scaled one.
constexpr double kLaidOutShare = 0.15;

// The font's height at dpi `to` is the one at dpi `from` scaled; every control's place and size
// about so.
void ExpectControlsScaled(const TLayout& layout, const TLayout& before, int from, int to) {
  ExpectScaled(layout.fontHeight, before.fontHeight, from, to, "font height");
  ASSERT_EQ(before.children.size(), layout.children.size());
  for (std::size_t i = 0; i < layout.children.size(); ++i) {
    const RECT& box = layout.children[i].box;
    const RECT& was = before.children[i].box;
    const std::string what = Describe(layout.children[i]);
    ExpectScaled(box.left, was.left, from, to, what + ", left", kLaidOutShare);
    ExpectScaled(box.top, was.top, from, to, what + ", top", kLaidOutShare);
    ExpectScaled(box.right - box.left, was.right - was.left, from, to, what + ", width", kLaidOutShare);
    ExpectScaled(box.bottom - box.top, was.bottom - was.top, from, to, what + ", height", kLaidOutShare);
  }
}

// A row's controls, as the dialog makes them: label, field and unit for a text field (the check
// box alone for a check box), then the reason.
struct TRow {
  const TPlaced* label = nullptr;
  const TPlaced* field = nullptr;
  const TPlaced* unit = nullptr;
  const TPlaced* reason = nullptr;
};

std::vector<TRow> RowsOf(const TLayout& layout) {
  std::vector<TRow> rows;
  TRow row;
  for (const TPlaced& placed : layout.children) {
    if (placed.kind == L"Button" && (placed.text == L"OK" || placed.text == L"Peruuta")) break;
    if (placed.kind == L"Edit" || placed.kind == L"Button") {
      row.field = &placed;
    } else if (row.field == nullptr) {
      row.label = &placed;
    } else if (placed.kind == L"Static" && row.unit == nullptr && row.label != nullptr) {
      row.unit = &placed;
    } else {
      row.reason = &placed;
      rows.push_back(row);
      row = TRow();
    }
  }
  return rows;
}

// Each column as wide as its widest text; no empty band right of the widest row; labels, units and
// reasons on their field's text line; a field's text in the middle of the field.
void ExpectTightAndOnTheFieldsLine(const TLayout& layout) {
  const std::vector<TRow> rows = RowsOf(layout);
  ASSERT_FALSE(rows.empty());
  int widestLabel = 0, labelColumn = 0, rightmost = 0;
  for (const TRow& row : rows) {
    SCOPED_TRACE(Describe(*row.field));
    rightmost = std::max<int>(rightmost, row.field->box.right);
    if (row.reason->textSize.cx > 0) rightmost = std::max<int>(rightmost, row.reason->box.right);
    if (row.label == nullptr) continue;
    rightmost = std::max<int>(rightmost, row.unit->box.right);
    widestLabel = std::max<int>(widestLabel, row.label->textSize.cx);
    labelColumn = std::max<int>(labelColumn, row.label->box.right - row.label->box.left);
    const int textTop = row.field->box.top + row.field->textTop;
    for (const TPlaced* beside : {row.label, row.unit, row.reason})
      EXPECT_EQ(beside->box.top, textTop) << Describe(*beside) << " is off the field's text line";
    const int fieldHeight = row.field->box.bottom - row.field->box.top;
    EXPECT_EQ(fieldHeight, layout.fontHeight + 2 * row.field->textTop) << "the text is not in the middle";
  }
  EXPECT_EQ(labelColumn, widestLabel);
  // Beyond the widest row (or the buttons) no more than the margin.
  for (const TPlaced& placed : layout.children) rightmost = std::max<int>(rightmost, placed.box.right);
  EXPECT_LE(layout.width - rightmost, MulDiv(10, layout.dpi, 96));
}

TEST(Win32FieldsDialog, IsLaidOutAtTheScreensResolutionInTheMessageFont) {
  const DpiAware aware;
  std::vector<TDialogField> fields = DialogCaseFields();
  TLayout layout;
  AskWithSteps(fields, {[&layout](HWND dialog) {
                 // Every reason showing, in its place.
                 SetWindowTextW(Field(dialog, 0), L"x");
                 SetWindowTextW(Field(dialog, 2), L"x");
                 SetWindowTextW(Field(dialog, 3), L"x");
                 layout = LayoutOf(dialog);
                 SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
               }});
  ASSERT_GT(layout.children.size(), 10u);
  const int dpi = layout.dpi;

  // The system's message font at the screen's resolution.
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  const LOGFONTW& messageFont = metrics.lfMessageFont;

  const RECT client = {0, 0, layout.width, layout.height};
  for (std::size_t i = 0; i < layout.children.size(); ++i) {
    const TPlaced& placed = layout.children[i];
    SCOPED_TRACE(Describe(placed));
    const LOGFONTW& font = placed.font;
    ASSERT_TRUE(placed.hasFont);
    EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(messageFont.lfFaceName));
    EXPECT_EQ(font.lfHeight, messageFont.lfHeight) << "at " << dpi << " dpi";

    RECT inside = {};
    IntersectRect(&inside, &placed.box, &client);
    EXPECT_TRUE(EqualRect(&inside, &placed.box))
        << "runs past the client area " << layout.width << "x" << layout.height;
    for (std::size_t j = i + 1; j < layout.children.size(); ++j) {
      RECT both = {};
      EXPECT_FALSE(IntersectRect(&both, &placed.box, &layout.children[j].box))
          << "overlaps " << Describe(layout.children[j]);
    }

    if (placed.text.empty()) continue;
    const SIZE text = placed.textSize;
    int room = placed.box.right - placed.box.left;
    const int height = placed.box.bottom - placed.box.top;
    const bool button = placed.kind == L"Button";
    if (button && placed.text != L"OK" && placed.text != L"Peruuta") {
      // A check box: its box and the gap before the text, as Windows draws them (13 and 4 pixels
      // at 96 dpi).
      room -= MulDiv(17, dpi, 96);
    } else if (button || placed.kind == L"Edit") {
      // A push button's or an edit field's frame.
      room -= MulDiv(6, dpi, 96);
    }
    EXPECT_LE(text.cx, room) << "the text is " << text.cx << " pixels wide";
    EXPECT_LE(text.cy, height) << "the text is " << text.cy << " pixels high";
  }
  ExpectTightAndOnTheFieldsLine(layout);

  const char* dir = std::getenv("ORVANTI_DIALOG_LAYOUT_DIR");
  if (dir == nullptr) return;
  WriteLayout(layout, std::string(dir) + "/layout-" + std::to_string(dpi) + ".txt");
  if (dpi == 96) return;
  TLayout at96;
  ASSERT_TRUE(ReadLayout(std::string(dir) + "/layout-96.txt", at96)) << "no layout at 96 dpi in " << dir;
  ExpectScaled(layout.width, at96.width, 96, dpi, "client width", kLaidOutShare);
  ExpectScaled(layout.height, at96.height, 96, dpi, "client height", kLaidOutShare);
  ExpectControlsScaled(layout, at96, 96, dpi);
}

TEST(Win32FieldsDialog, FollowsAMoveToAScreenOfTwiceTheResolution) {
  const DpiAware aware;
  std::vector<TDialogField> fields = DialogCaseFields();
  TLayout before;
  TLayout after;
  RECT frameAfter = {};
  AskWithSteps(fields, {[&](HWND dialog) {
                 before = LayoutOf(dialog);
                 RECT frame = {};
                 GetWindowRect(dialog, &frame);
                 // Windows suggests the frame at the new resolution.
                 RECT suggested = {frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                                   frame.top + 2 * (frame.bottom - frame.top)};
                 const WORD dpi = static_cast<WORD>(2 * before.dpi);
                 SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                              reinterpret_cast<LPARAM>(&suggested));
                 after = LayoutOf(dialog);
                 GetWindowRect(dialog, &frameAfter);
                 // Where Windows suggests, at the size its texts need there.
                 EXPECT_EQ(frameAfter.left, suggested.left);
                 EXPECT_EQ(frameAfter.top, suggested.top);
                 ExpectScaled(frameAfter.right - frameAfter.left, frame.right - frame.left, 1, 2,
                              "frame width", kLaidOutShare);
                 ExpectScaled(frameAfter.bottom - frameAfter.top, frame.bottom - frame.top, 1, 2,
                              "frame height", kLaidOutShare);
                 SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
               }});
  ASSERT_GT(before.children.size(), 10u);
  ExpectControlsScaled(after, before, before.dpi, 2 * before.dpi);
  const RECT client = {0, 0, after.width, after.height};
  for (const TPlaced& placed : after.children) {
    // A reason's control has no width while no reason is shown.
    if (IsRectEmpty(&placed.box)) continue;
    RECT inside = {};
    IntersectRect(&inside, &placed.box, &client);
    EXPECT_TRUE(EqualRect(&inside, &placed.box)) << Describe(placed) << " runs past the client area";
  }
}

}  // namespace
