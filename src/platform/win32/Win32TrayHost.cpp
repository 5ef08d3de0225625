#include "Win32TrayHost.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <utility>

#include "WideText.h"
#include "Win32Canvas.h"

namespace {

constexpr wchar_t kTrayWindowClass[] = L"OrvantiTray";

// The tooltip's field of the icon's data, in UTF-16 units with the terminating zero.
constexpr std::size_t kTipField = sizeof(NOTIFYICONDATAW::szTip) / sizeof(wchar_t);

HINSTANCE Instance() {
  return GetModuleHandleW(nullptr);
}

void RegisterTrayClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW tray = {};
  tray.cbSize = sizeof tray;
  tray.lpfnWndProc = Win32TrayHost::WindowProc;
  tray.hInstance = Instance();
  tray.lpszClassName = kTrayWindowClass;
  RegisterClassExW(&tray);
  registered = true;
}

// Copies text into a fixed field of the icon's data, cut to fit with its terminating zero.
template <std::size_t N>
void CopyToField(wchar_t (&field)[N], const std::wstring& text) {
  const std::wstring fitting = TruncateUtf16(text, N - 1);
  std::wmemcpy(field, fitting.c_str(), fitting.size() + 1);
}

// The signed screen coordinates packed into a word.
int LowWord(WPARAM value) {
  return static_cast<short>(LOWORD(value));
}
int HighWord(WPARAM value) {
  return static_cast<short>(HIWORD(value));
}

// The picture paint draws at size x size pixels as an icon with every pixel opaque: 32 bits a
// pixel with alpha 255, and a mask that hides nothing. nullptr when it cannot be made.
HICON PaintedIcon(const TrayIconPainter& paint, int size) {
  GdiCanvas canvas(size, size);
  if (paint) paint(canvas, size);

  uint32_t* pixels = nullptr;
  HBITMAP color = MakePicture(nullptr, size, size, pixels);
  if (!color) return nullptr;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels[y * size + x] = 0xFF000000u | canvas.Pixel(x, y);
  // Rows of a monochrome bitmap are whole 16-bit words.
  const std::size_t maskRow = (static_cast<std::size_t>(size) + 15) / 16 * 2;
  const std::string clearMask(maskRow * static_cast<std::size_t>(size), '\0');
  HBITMAP mask = CreateBitmap(size, size, 1, 1, clearMask.data());

  ICONINFO parts = {};
  parts.fIcon = TRUE;
  parts.hbmMask = mask;
  parts.hbmColor = color;
  // The icon keeps copies of both bitmaps.
  HICON icon = mask ? CreateIconIndirect(&parts) : nullptr;
  DeleteObject(color);
  if (mask) DeleteObject(mask);
  return icon;
}

}  // namespace

int SmallIconSizeForDpi(UINT dpi) {
  using GetSystemMetricsForDpiCall = int(WINAPI*)(int, UINT);
  static const auto getSystemMetricsForDpi = reinterpret_cast<GetSystemMetricsForDpiCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  if (getSystemMetricsForDpi) {
    const int size = getSystemMetricsForDpi(SM_CXSMICON, dpi);
    if (size > 0) return size;
  }
  // Without it the system's metrics are those of the screen's DPI.
  HDC screen = GetDC(nullptr);
  const int screenDpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  const int size = GetSystemMetrics(SM_CXSMICON);
  return std::max(1, MulDiv(size > 0 ? size : 16, static_cast<int>(dpi),
                            screenDpi > 0 ? screenDpi : USER_DEFAULT_SCREEN_DPI));
}

Win32TrayHost::Win32TrayHost(Win32TrayOwner window) : window_(std::move(window)), dpi_(window_.Dpi()) {
  RegisterTrayClass();
  // Hidden and top-level: a message-only window would not hear TaskbarCreated.
  hwnd_ =
      CreateWindowExW(0, kTrayWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
  if (!hwnd_) return;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // A program running with more rights than Explorer hears its start only when it lets the message
  // in.
  ChangeWindowMessageFilterEx(hwnd_, TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

Win32TrayHost::~Win32TrayHost() {
  Delete();
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (icon_) DestroyIcon(icon_);
}

UINT Win32TrayHost::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

bool Win32TrayHost::Available() const {
  return inArea_ || FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr;
}

int Win32TrayHost::IconSize() const {
  return SmallIconSizeForDpi(dpi_);
}

std::size_t Win32TrayHost::MaxTipLength() const {
  return kTipField - 1;
}

void Win32TrayHost::ShowIcon(const TrayIconPainter& paint, const std::string& tip) {
  if (gone_) return;
  paint_ = paint;
  tip_ = Utf8ToWide(tip);
  wanted_ = true;
  Refresh();
}

void Win32TrayHost::RemoveIcon() {
  wanted_ = false;
  paint_ = nullptr;
  Delete();
  if (icon_) DestroyIcon(icon_);
  icon_ = nullptr;
  iconSize_ = 0;
}

void Win32TrayHost::Notify(const std::string& title, const std::string& text) {
  if (!wanted_ || !inArea_) return;
  NOTIFYICONDATAW data = IconData(NIF_INFO);
  CopyToField(data.szInfoTitle, Utf8ToWide(title));
  CopyToField(data.szInfo, Utf8ToWide(text));
  data.dwInfoFlags = NIIF_INFO | NIIF_RESPECT_QUIET_TIME;
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void Win32TrayHost::WindowGone() {
  RemoveIcon();
  gone_ = true;
}

void Win32TrayHost::DpiChanged(UINT dpi) {
  dpi_ = dpi;
  if (wanted_ && IconSize() != iconSize_) Refresh();
}

bool Win32TrayHost::HandlingClick(TrayClickActivation::Clock::time_point& click) const {
  if (handlingClick_) click = click_;
  return handlingClick_;
}

NOTIFYICONDATAW Win32TrayHost::IconData(UINT extraFlags) const {
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof data;
  data.hWnd = hwnd_;
  data.uID = kIconId;
  // With version 4 the tooltip shows only with NIF_SHOWTIP, which every change repeats.
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP | extraFlags;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = icon_;
  CopyToField(data.szTip, tip_);
  return data;
}

void Win32TrayHost::Refresh() {
  iconSize_ = IconSize();
  HICON old = icon_;
  if (HICON made = PaintedIcon(paint_, iconSize_)) icon_ = made;
  Publish();
  // The shell keeps a copy of its own: the old picture can go once the new one is in.
  if (old && old != icon_) DestroyIcon(old);
}

void Win32TrayHost::Publish() {
  NOTIFYICONDATAW data = IconData(0);
  // A shell that has lost the icon (restarted without a word) takes it as a new one.
  if (!(inArea_ && Shell_NotifyIconW(NIM_MODIFY, &data))) {
    inArea_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    if (inArea_) {
      data.uVersion = NOTIFYICON_VERSION_4;
      Shell_NotifyIconW(NIM_SETVERSION, &data);
    } else {
      // TaskbarCreated also comes when nothing was lost (the screen's DPI changed): the shell
      // holds the icon still.
      inArea_ = Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    }
  }
}

void Win32TrayHost::Delete() {
  if (!inArea_) return;
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof data;
  data.hWnd = hwnd_;
  data.uID = kIconId;
  Shell_NotifyIconW(NIM_DELETE, &data);
  inArea_ = false;
}

void Win32TrayHost::Click(UINT event) {
  const DWORD now = GetTickCount();
  // With version 4 a click of the mouse comes as WM_LBUTTONUP and as NIN_SELECT: the second of the
  // two, before the next press and soon after the first, is the same click.
  const bool secondOfPair = (event == WM_LBUTTONUP && lastClickEvent_ == NIN_SELECT) ||
                            (event == NIN_SELECT && lastClickEvent_ == WM_LBUTTONUP);
  if (secondOfPair && now - lastClickEventTick_ <= GetDoubleClickTime()) {
    lastClickEvent_ = 0;
    return;
  }
  lastClickEvent_ = event == NIN_KEYSELECT ? 0 : event;
  lastClickEventTick_ = now;
  if (!events_) return;
  handlingClick_ = true;
  click_ = TrayClickActivation::Clock::now();
  events_->OnTrayClick();
  handlingClick_ = false;
}

LRESULT Win32TrayHost::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == TaskbarCreatedMessage()) {
    // Explorer has started (again): its area knows no icon yet.
    inArea_ = false;
    if (wanted_) Refresh();
    return 0;
  }
  switch (message) {
    case kCallbackMessage:
      // Version 4: the event in the low word of lParam, the icon's id in the high word, the
      // anchor point in wParam.
      if (!wanted_ || HIWORD(lParam) != kIconId) return 0;
      switch (LOWORD(lParam)) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
          // A new press: what follows is a new click.
          lastClickEvent_ = 0;
          break;
        case NIN_SELECT:
        case NIN_KEYSELECT:
        case WM_LBUTTONUP:
          Click(LOWORD(lParam));
          break;
        case WM_CONTEXTMENU:
          window_.OpenMenu(LowWord(wParam), HighWord(wParam));
          break;
        default:
          break;
      }
      return 0;
    case WM_ENDSESSION:
      // The process may be ended right after.
      if (wParam) Delete();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Win32TrayHost::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The window knows its object from right after its creation until right before it goes.
  auto* self = reinterpret_cast<Win32TrayHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}
