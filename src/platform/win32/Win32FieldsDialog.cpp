// The dialog of labelled fields as a window built in code (no resource template): for each field a
// STATIC label, an EDIT (or a check box), a STATIC unit and a STATIC reason, then OK and Peruuta;
// modal in a loop of its own with the main window disabled. Controls: field i has the id
// kFieldsDialogFirstId + i, its reason kFieldsDialogFirstReasonId + i; OK is IDOK, Cancel IDCANCEL.
// Laid out at its resolution from its texts in the font made for it, kept on the work area of its
// screen; a field's text is selected when the field gets the focus, so that typing replaces it.
#include "Win32Api.h"
// Win32Api.h first: the names it undefines must stay undefined for the headers below.
#include <algorithm>
#include <string>
#include <vector>

#include "FormApplication.h"
#include "WideText.h"
#include "Win32Dpi.h"
#include "Win32FieldsDialog.h"
#include "Win32FormWindow.h"

namespace {

// The gaps and the least sizes of the layout in logical pixels (96 to the inch), scaled to the
// dialog's resolution; the columns and rows take the sizes of their texts in the dialog's font.
constexpr int kMargin = 10;
constexpr int kRowGap = 4;
constexpr int kEditWidth = 80;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonPadding = 20;
// A check box's square and the gap before its text (13 and 4 pixels at 96 dpi).
constexpr int kCheckBoxWidth = 17;
// Where the dialog opens, right and down of its owner's top left corner.
constexpr int kOwnerOffset = 20;

struct DialogState {
  std::vector<TDialogField> fields;
  TFieldsCheck check;
  std::vector<HWND> controls;
  std::vector<HWND> reasons;
  // A text field's label and unit; null on a check box's row.
  std::vector<HWND> labels;
  std::vector<HWND> units;
  HWND ok = nullptr;
  HWND cancel = nullptr;
  HWND window = nullptr;
  // The dialog's dots per inch and the font made for them.
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  HFONT font = nullptr;
  // The widest reason shown so far at this resolution, device pixels: the reasons' column keeps
  // it, so that the dialog does not shrink and grow as reasons come and go.
  int reasonWidth = 0;
  // Fonts of resolutions before, deleted with the dialog.
  std::vector<HFONT> oldFonts;
  bool done = false;
  bool accepted = false;
};

std::wstring TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(control, &text[0], length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The fields as they stand in the controls.
void ReadFields(DialogState& state) {
  for (std::size_t i = 0; i < state.fields.size(); ++i) {
    if (state.fields[i].Kind == TDialogField::TKind::Check)
      state.fields[i].Checked = SendMessageW(state.controls[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
    else
      state.fields[i].Text = WideToUtf8(TextOf(state.controls[i]));
  }
}

// A field that a check box enables can be edited only while the box is checked.
void EnableFields(const DialogState& state) {
  for (std::size_t i = 0; i < state.fields.size(); ++i) {
    const int box = state.fields[i].EnabledBy;
    if (state.fields[i].Kind != TDialogField::TKind::Text || box < 0 ||
        static_cast<std::size_t>(box) >= state.controls.size())
      continue;
    const bool checked = SendMessageW(state.controls[box], BM_GETCHECK, 0, 0) == BST_CHECKED;
    EnableWindow(state.controls[i], checked ? TRUE : FALSE);
  }
}

void LayOut(DialogState& state);

// The size of text in the dialog's font.
SIZE TextExtent(const DialogState& state, const std::wstring& text) {
  HDC dc = GetDC(state.window);
  const HGDIOBJ before = SelectObject(dc, state.font);
  SIZE size = {};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, before);
  ReleaseDC(state.window, dc);
  return size;
}

// Shows each field's reason and enables OK only without any; true when there is none. A reason
// wider than the reasons' column widens the dialog.
bool Recheck(DialogState& state) {
  ReadFields(state);
  const std::vector<std::string> reasons =
      state.check ? state.check(state.fields) : std::vector<std::string>();
  bool accepted = true;
  int widest = state.reasonWidth;
  for (std::size_t i = 0; i < state.reasons.size(); ++i) {
    const std::wstring reason = Utf8ToWide(i < reasons.size() ? reasons[i] : std::string());
    SetWindowTextW(state.reasons[i], reason.c_str());
    if (!reason.empty()) {
      accepted = false;
      widest = std::max(widest, static_cast<int>(TextExtent(state, reason).cx));
    }
  }
  EnableWindow(state.ok, accepted ? TRUE : FALSE);
  if (widest > state.reasonWidth) {
    state.reasonWidth = widest;
    LayOut(state);
  }
  return accepted;
}

// A logical length at the dialog's resolution.
int Scaled(int logical, UINT dpi) {
  return MulDiv(logical, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// The system's message-box font at dpi: asked for at that resolution where Windows can (Windows 10
// 1607 on), else the font at the screen's resolution scaled to it.
HFONT MessageFont(UINT dpi) {
  using ParametersForDpiCall = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto parametersForDpi = reinterpret_cast<ParametersForDpiCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  if (parametersForDpi == nullptr ||
      !parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(WindowDpi(nullptr)));
  }
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

const DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

void Put(HWND control, int x, int y, int width, int height, const DialogState& state) {
  if (control == nullptr) return;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(control, nullptr, TRUE);
}

// How far below an edit field's top its text starts: its frame and its top margin, in the font it
// has. An edit field draws its text from the top; its height is made the text's and this twice.
int EditTextTop(HWND edit) {
  RECT outer = {};
  RECT client = {};
  GetWindowRect(edit, &outer);
  GetClientRect(edit, &client);
  RECT format = {};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  return (outer.bottom - outer.top - client.bottom) / 2 + std::max<int>(0, format.top);
}

// Keeps the dialog's frame on the work area of the screen it is on (or nearest to), its top left
// corner first: a dialog larger than the work area shows its caption and its left side.
void KeepOnWorkArea(HWND window) {
  RECT frame = {};
  GetWindowRect(window, &frame);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = std::max<int>(work.left, std::min<int>(frame.left, work.right - width));
  const int top = std::max<int>(work.top, std::min<int>(frame.top, work.bottom - height));
  if (left != frame.left || top != frame.top)
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Places every control at the dialog's resolution from its texts in the dialog's font, sizes the
// dialog around them and keeps it on the work area. Each row is as high as an edit field holding
// one line of the font; a label, a unit and a reason stand on the line of the field's text.
void LayOut(DialogState& state) {
  const UINT dpi = state.dpi;
  const auto scaled = [dpi](int logical) { return Scaled(logical, dpi); };
  const int margin = scaled(kMargin);
  HDC dc = GetDC(state.window);
  const HGDIOBJ before = SelectObject(dc, state.font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(state.window, dc);
  const int textHeight = metrics.tmHeight;

  // The edit fields' frame and margin in this font, from one of them at a height that holds it.
  int textTop = scaled(3);
  for (std::size_t i = 0; i < state.controls.size(); ++i) {
    if (state.fields[i].Kind != TDialogField::TKind::Text) continue;
    Put(state.controls[i], 0, 0, scaled(kEditWidth), textHeight + 2 * textTop, state);
    textTop = EditTextTop(state.controls[i]);
    break;
  }
  const int fieldHeight = textHeight + 2 * textTop;

  int labelWidth = 0;
  int unitWidth = 0;
  int checkWidth = 0;
  for (const TDialogField& field : state.fields) {
    const int label = TextExtent(state, Utf8ToWide(field.Label)).cx;
    if (field.Kind == TDialogField::TKind::Check) {
      checkWidth = std::max(checkWidth, scaled(kCheckBoxWidth) + label + scaled(2));
    } else {
      labelWidth = std::max(labelWidth, label);
      unitWidth = std::max(unitWidth, static_cast<int>(TextExtent(state, Utf8ToWide(field.Unit)).cx));
    }
  }
  const int editX = margin + labelWidth + margin;
  const int unitX = editX + scaled(kEditWidth) + margin;
  const int fieldsRight = std::max(unitX + unitWidth, margin + checkWidth);
  const int reasonX = fieldsRight + margin;
  const int buttonWidth =
      std::max({scaled(kButtonWidth), static_cast<int>(TextExtent(state, L"OK").cx) + scaled(kButtonPadding),
                static_cast<int>(TextExtent(state, L"Peruuta").cx) + scaled(kButtonPadding)});
  const int buttonHeight = std::max(scaled(kButtonHeight), textHeight + scaled(kButtonPadding) / 2);
  const int clientWidth =
      std::max((state.reasonWidth > 0 ? reasonX + state.reasonWidth : fieldsRight) + margin,
               3 * margin + 2 * buttonWidth);

  const int rowStep = fieldHeight + scaled(kRowGap);
  for (std::size_t i = 0; i < state.controls.size(); ++i) {
    const int y = margin + static_cast<int>(i) * rowStep;
    if (state.fields[i].Kind == TDialogField::TKind::Check) {
      Put(state.controls[i], margin, y, fieldsRight - margin, fieldHeight, state);
    } else {
      Put(state.labels[i], margin, y + textTop, labelWidth, textHeight, state);
      Put(state.controls[i], editX, y, scaled(kEditWidth), fieldHeight, state);
      Put(state.units[i], unitX, y + textTop, unitWidth, textHeight, state);
    }
    Put(state.reasons[i], reasonX, y + textTop, state.reasonWidth, textHeight, state);
  }
  const int buttonsY = margin + static_cast<int>(state.controls.size()) * rowStep + margin;
  Put(state.ok, clientWidth - 2 * (buttonWidth + margin), buttonsY, buttonWidth, buttonHeight, state);
  Put(state.cancel, clientWidth - (buttonWidth + margin), buttonsY, buttonWidth, buttonHeight, state);

  const SIZE frame =
      FrameSize(clientWidth, buttonsY + buttonHeight + margin, kDialogStyle, kDialogExStyle, dpi);
  SetWindowPos(state.window, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  KeepOnWorkArea(state.window);
}

// Takes dpi as the dialog's resolution: a font made for it, every control placed anew. The font
// before stays until the dialog goes: a control may still hold it.
void UseDpi(DialogState& state, UINT dpi) {
  if (state.font != nullptr) state.oldFonts.push_back(state.font);
  state.dpi = dpi;
  state.font = MessageFont(dpi);
  state.reasonWidth = 0;
  for (HWND reason : state.reasons)
    if (GetWindowTextLengthW(reason) > 0)
      state.reasonWidth = std::max(state.reasonWidth, static_cast<int>(TextExtent(state, TextOf(reason)).cx));
  LayOut(state);
}

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<DialogState*>(create->lpCreateParams)->window = window;
  }
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (state != nullptr) {
    switch (message) {
      case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDOK) {
          // Refused while a field has a reason, also when OK is pressed by its key.
          if (Recheck(*state)) {
            state->accepted = true;
            state->done = true;
          }
          return 0;
        }
        if (id == IDCANCEL) {
          state->done = true;
          return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED) EnableFields(*state);
        // Typing into a field that gets the focus replaces its text; a click then puts the caret
        // where it falls, as the field handles the click after this.
        if (HIWORD(wParam) == EN_SETFOCUS) SendMessageW(reinterpret_cast<HWND>(lParam), EM_SETSEL, 0, -1);
        if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == BN_CLICKED) Recheck(*state);
        return 0;
      }
      case WM_DPICHANGED: {
        // Moved to a screen of another resolution: where Windows suggests there, the controls, the
        // font and the dialog's size at the new one.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        UseDpi(*state, HIWORD(wParam));
        return 0;
      }
      case WM_CLOSE:
        state->done = true;
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A child control with its text; placed and given its font by LayOut.
HWND Control(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style, int id) {
  return CreateWindowExW(kind == std::wstring(L"EDIT") ? WS_EX_CLIENTEDGE : 0, kind, text.c_str(),
                         WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                         nullptr);
}

}  // namespace

bool PlatformAskFields(const std::string& caption, std::vector<TDialogField>& fields,
                       const TFieldsCheck& check) {
  static const wchar_t* const kClass = kFieldsDialogClass;
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  if (!GetClassInfoExW(GetModuleHandleW(nullptr), kClass, &windowClass)) {
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DialogProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClass;
    RegisterClassExW(&windowClass);
  }

  Win32FormWindow* main = Win32FormWindow::Main();
  HWND owner = main != nullptr && !main->ClosedForGood() ? main->Handle() : nullptr;
  DialogState state;
  state.fields = fields;
  state.check = check;

  RECT place = {100, 100, 100, 100};
  int offset = kOwnerOffset;
  if (owner != nullptr) {
    GetWindowRect(owner, &place);
    offset = Scaled(kOwnerOffset, WindowDpi(owner));
  }
  // Made without a size: its resolution, which its layout needs, is known once it exists.
  HWND dialog =
      CreateWindowExW(kDialogExStyle, kClass, Utf8ToWide(caption).c_str(), kDialogStyle, place.left + offset,
                      place.top + offset, 0, 0, owner, nullptr, GetModuleHandleW(nullptr), &state);
  if (dialog == nullptr) return false;

  const int rows = static_cast<int>(fields.size());
  for (int i = 0; i < rows; ++i) {
    const TDialogField& field = fields[static_cast<std::size_t>(i)];
    if (field.Kind == TDialogField::TKind::Check) {
      HWND box = Control(dialog, L"BUTTON", Utf8ToWide(field.Label), BS_AUTOCHECKBOX | WS_TABSTOP,
                         kFieldsDialogFirstId + i);
      SendMessageW(box, BM_SETCHECK, field.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
      state.labels.push_back(nullptr);
      state.controls.push_back(box);
      state.units.push_back(nullptr);
    } else {
      state.labels.push_back(Control(dialog, L"STATIC", Utf8ToWide(field.Label), SS_LEFT, -1));
      state.controls.push_back(Control(dialog, L"EDIT", Utf8ToWide(field.Text), ES_AUTOHSCROLL | WS_TABSTOP,
                                       kFieldsDialogFirstId + i));
      state.units.push_back(Control(dialog, L"STATIC", Utf8ToWide(field.Unit), SS_LEFT, -1));
    }
    state.reasons.push_back(Control(dialog, L"STATIC", L"", SS_LEFT, kFieldsDialogFirstReasonId + i));
  }
  state.ok = Control(dialog, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK);
  state.cancel = Control(dialog, L"BUTTON", L"Peruuta", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL);
  UseDpi(state, WindowDpi(dialog));
  EnableFields(state);
  Recheck(state);

  if (owner != nullptr) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  if (!state.controls.empty()) SetFocus(state.controls.front());
  MSG message;
  while (!state.done) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // The application is ending: the quit goes on to the main loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    if (IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (owner != nullptr) EnableWindow(owner, TRUE);
  DestroyWindow(dialog);
  if (state.font != nullptr) DeleteObject(state.font);
  for (HFONT font : state.oldFonts) DeleteObject(font);
  if (owner != nullptr) SetForegroundWindow(owner);
  if (!state.accepted) return false;
  fields = state.fields;
  return true;
}
