// The dialog of labelled fields as a window built in code (no resource template): for each field a
// STATIC label, an EDIT (or a check box), a STATIC unit and a STATIC reason, then OK and Cancel;
// modal in a loop of its own with the main window disabled. Controls: field i has the id
// kFieldsDialogFirstId + i, its reason kFieldsDialogFirstReasonId + i; OK is IDOK, Cancel IDCANCEL.
#include "Win32Api.h"
// Win32Api.h first: the names it undefines must stay undefined for the headers below.
#include <string>
#include <vector>

#include "FormApplication.h"
#include "WideText.h"
#include "Win32Dpi.h"
#include "Win32FieldsDialog.h"
#include "Win32FormWindow.h"

namespace {

// The layout in logical pixels (96 to the inch), scaled to the dialog's resolution when laid out.
constexpr int kRowHeight = 26;
constexpr int kMargin = 10;
constexpr int kLabelWidth = 230;
constexpr int kEditWidth = 80;
constexpr int kUnitWidth = 40;
constexpr int kReasonWidth = 130;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kEditHeight = 22;
constexpr int kTextHeight = 20;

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
  // The dialog's dots per inch and the font made for them.
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  HFONT font = nullptr;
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

// Shows each field's reason and enables OK only without any; true when there is none.
bool Recheck(DialogState& state) {
  ReadFields(state);
  const std::vector<std::string> reasons =
      state.check ? state.check(state.fields) : std::vector<std::string>();
  bool accepted = true;
  for (std::size_t i = 0; i < state.reasons.size(); ++i) {
    const std::string reason = i < reasons.size() ? reasons[i] : std::string();
    SetWindowTextW(state.reasons[i], Utf8ToWide(reason).c_str());
    if (!reason.empty()) accepted = false;
  }
  EnableWindow(state.ok, accepted ? TRUE : FALSE);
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

int ClientWidth(UINT dpi) {
  return Scaled(kMargin * 5 + kLabelWidth + kEditWidth + kUnitWidth + kReasonWidth, dpi);
}

int ClientHeight(int rows, UINT dpi) {
  return Scaled(kMargin * 3 + rows * kRowHeight + kButtonHeight, dpi);
}

void Put(HWND control, int x, int y, int width, int height, const DialogState& state) {
  if (control == nullptr) return;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  const UINT dpi = state.dpi;
  SetWindowPos(control, nullptr, Scaled(x, dpi), Scaled(y, dpi), Scaled(width, dpi), Scaled(height, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(control, nullptr, TRUE);
}

// Places every control at the dialog's resolution, in its font.
void LayOut(DialogState& state) {
  const int reasonX = kMargin * 4 + kLabelWidth + kEditWidth + kUnitWidth;
  for (std::size_t i = 0; i < state.controls.size(); ++i) {
    const int y = kMargin + static_cast<int>(i) * kRowHeight;
    if (state.fields[i].Kind == TDialogField::TKind::Check) {
      Put(state.controls[i], kMargin, y, kLabelWidth + kEditWidth + kUnitWidth + kMargin * 2, kEditHeight,
          state);
    } else {
      Put(state.labels[i], kMargin, y + 3, kLabelWidth, kTextHeight, state);
      Put(state.controls[i], kMargin * 2 + kLabelWidth, y, kEditWidth, kEditHeight, state);
      Put(state.units[i], kMargin * 3 + kLabelWidth + kEditWidth, y + 3, kUnitWidth, kTextHeight, state);
    }
    Put(state.reasons[i], reasonX, y + 3, kReasonWidth, kTextHeight, state);
  }
  const int clientWidth = kMargin * 5 + kLabelWidth + kEditWidth + kUnitWidth + kReasonWidth;
  const int buttonsY = kMargin * 2 + static_cast<int>(state.controls.size()) * kRowHeight;
  Put(state.ok, clientWidth - 2 * (kButtonWidth + kMargin), buttonsY, kButtonWidth, kButtonHeight, state);
  Put(state.cancel, clientWidth - (kButtonWidth + kMargin), buttonsY, kButtonWidth, kButtonHeight, state);
}

// Takes dpi as the dialog's resolution: a font made for it, every control placed anew.
void UseDpi(DialogState& state, UINT dpi) {
  const HFONT old = state.font;
  state.dpi = dpi;
  state.font = MessageFont(dpi);
  LayOut(state);
  if (old != nullptr) DeleteObject(old);
}

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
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
        if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == BN_CLICKED) Recheck(*state);
        return 0;
      }
      case WM_DPICHANGED: {
        // Moved to a screen of another resolution: the controls and the font at the new one, in
        // the frame Windows suggests there.
        UseDpi(*state, HIWORD(wParam));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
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
  if (owner != nullptr) GetWindowRect(owner, &place);
  // Made without a size: its resolution, which its layout needs, is known once it exists.
  HWND dialog =
      CreateWindowExW(kDialogExStyle, kClass, Utf8ToWide(caption).c_str(), kDialogStyle, place.left + 20,
                      place.top + 20, 0, 0, owner, nullptr, GetModuleHandleW(nullptr), &state);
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
  const SIZE frame = FrameSize(ClientWidth(state.dpi), ClientHeight(rows, state.dpi), kDialogStyle,
                               kDialogExStyle, state.dpi);
  SetWindowPos(dialog, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
  if (owner != nullptr) SetForegroundWindow(owner);
  if (!state.accepted) return false;
  fields = state.fields;
  return true;
}
