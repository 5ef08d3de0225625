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
#include "Win32FieldsDialog.h"
#include "Win32FormWindow.h"

namespace {

constexpr int kRowHeight = 26;
constexpr int kMargin = 10;
constexpr int kLabelWidth = 230;
constexpr int kEditWidth = 80;
constexpr int kUnitWidth = 40;
constexpr int kReasonWidth = 130;
constexpr int kButtonWidth = 80;

struct DialogState {
  std::vector<TDialogField> fields;
  TFieldsCheck check;
  std::vector<HWND> controls;
  std::vector<HWND> reasons;
  HWND ok = nullptr;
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
      case WM_CLOSE:
        state->done = true;
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND Control(HWND parent, const wchar_t* kind, const std::wstring& text, DWORD style, int x, int y, int width,
             int height, int id, HFONT font) {
  HWND control =
      CreateWindowExW(kind == std::wstring(L"EDIT") ? WS_EX_CLIENTEDGE : 0, kind, text.c_str(),
                      WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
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

  const int rows = static_cast<int>(fields.size());
  const int clientWidth = kMargin * 5 + kLabelWidth + kEditWidth + kUnitWidth + kReasonWidth;
  const int clientHeight = kMargin * 2 + rows * kRowHeight + kMargin + 26;
  RECT frame = {0, 0, clientWidth, clientHeight};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  RECT place = {100, 100, 100, 100};
  if (owner != nullptr) GetWindowRect(owner, &place);
  HWND dialog =
      CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClass, Utf8ToWide(caption).c_str(), style,
                      place.left + 20, place.top + 20, frame.right - frame.left, frame.bottom - frame.top,
                      owner, nullptr, GetModuleHandleW(nullptr), &state);
  if (dialog == nullptr) return false;
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

  for (int i = 0; i < rows; ++i) {
    const TDialogField& field = fields[static_cast<std::size_t>(i)];
    const int y = kMargin + i * kRowHeight;
    int x = kMargin;
    if (field.Kind == TDialogField::TKind::Check) {
      HWND box =
          Control(dialog, L"BUTTON", Utf8ToWide(field.Label), BS_AUTOCHECKBOX | WS_TABSTOP, x, y,
                  kLabelWidth + kEditWidth + kUnitWidth + kMargin * 2, 22, kFieldsDialogFirstId + i, font);
      SendMessageW(box, BM_SETCHECK, field.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
      state.controls.push_back(box);
    } else {
      Control(dialog, L"STATIC", Utf8ToWide(field.Label), SS_LEFT, x, y + 3, kLabelWidth, 20, -1, font);
      x += kLabelWidth + kMargin;
      state.controls.push_back(Control(dialog, L"EDIT", Utf8ToWide(field.Text), ES_AUTOHSCROLL | WS_TABSTOP,
                                       x, y, kEditWidth, 22, kFieldsDialogFirstId + i, font));
      x += kEditWidth + kMargin;
      Control(dialog, L"STATIC", Utf8ToWide(field.Unit), SS_LEFT, x, y + 3, kUnitWidth, 20, -1, font);
    }
    const int reasonX = kMargin * 4 + kLabelWidth + kEditWidth + kUnitWidth;
    state.reasons.push_back(Control(dialog, L"STATIC", L"", SS_LEFT, reasonX, y + 3, kReasonWidth, 20,
                                    kFieldsDialogFirstReasonId + i, font));
  }
  const int buttonsY = kMargin * 2 + rows * kRowHeight;
  state.ok = Control(dialog, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP,
                     clientWidth - 2 * (kButtonWidth + kMargin), buttonsY, kButtonWidth, 26, IDOK, font);
  Control(dialog, L"BUTTON", L"Peruuta", BS_PUSHBUTTON | WS_TABSTOP, clientWidth - (kButtonWidth + kMargin),
          buttonsY, kButtonWidth, 26, IDCANCEL, font);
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
  if (owner != nullptr) SetForegroundWindow(owner);
  if (!state.accepted) return false;
  fields = state.fields;
  return true;
}
