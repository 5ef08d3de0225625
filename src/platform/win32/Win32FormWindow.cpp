#include "Win32FormWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "WideText.h"
#include "Win32Dpi.h"
#include "Win32MessageRouter.h"
#include "Win32WindowDoor.h"

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Posted to the main window: lay the areas out after a paint changed the strip's height; open the
// popup menu at (wParam, lParam) once the caller has returned.
constexpr UINT kMsgLayout = WM_APP + 1;
constexpr UINT kMsgPopup = WM_APP + 2;

Win32FormWindow* mainWindow = nullptr;

HINSTANCE Instance() {
  return GetModuleHandleW(nullptr);
}

void RegisterFormClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW form = {};
  form.cbSize = sizeof form;
  form.lpfnWndProc = Win32FormWindow::WindowProc;
  form.hInstance = Instance();
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
  form.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
  // The panel under the areas is the window colour, white.
  form.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  form.lpszClassName = kFormWindowClass;
  RegisterClassExW(&form);
  registered = true;
}

// Tooltips break lines at CR LF.
std::wstring TooltipText(const std::string& text) {
  std::string lines;
  for (char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return Utf8ToWide(lines);
}

}  // namespace

HICON ProgramIcon(int size) {
  HANDLE icon = LoadImageW(Instance(), MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, size, size, LR_SHARED);
  if (icon == nullptr) icon = LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, size, size, LR_SHARED);
  return static_cast<HICON>(icon);
}

TShiftState CurrentShiftState() {
  TShiftState shift = ssNone;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

Win32FormWindow::Win32FormWindow(const std::string& caption) : caption_(caption) {
  RegisterFormClass();
  hwnd_ = CreateWindowExW(0, kFormWindowClass, Utf8ToWide(caption).c_str(), kFormStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance(), this);
  strip_ = std::make_unique<Win32PaintBox>(*this, TPaintBox::Palkit);
  chart_ = std::make_unique<Win32PaintBox>(*this, TPaintBox::Kayrat);

  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                             Instance(), nullptr);
  // A maximum width makes the tooltip multi-line: it then breaks at line ends.
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
  for (Win32PaintBox* box : {strip_.get(), chart_.get()}) {
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(box->Handle());
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }

  Layout();
  SetTimer(hwnd_, kTimerId, static_cast<UINT>(interval_), nullptr);
  tray_ = std::make_unique<Win32TrayHost>(
      Win32TrayOwner{[this] { return Dpi(); }, [this](int x, int y) { OpenTrayMenu(x, y); }});
  mainWindow = this;
}

Win32FormWindow::~Win32FormWindow() {
  if (mainWindow == this) mainWindow = nullptr;
  events_ = nullptr;
  tray_.reset();
  if (hwnd_) {
    KillTimer(hwnd_, kTimerId);
    // The areas and the tooltip go with their parent and owner.
    DestroyWindow(hwnd_);
  }
}

Win32FormWindow* Win32FormWindow::Main() {
  return mainWindow;
}

void Win32FormWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  SetWindowTextW(hwnd_, Utf8ToWide(caption).c_str());
}

int Win32FormWindow::PaintBoxWidth(TPaintBox box) const {
  return PaintBox(box).AreaWidth();
}

int Win32FormWindow::PaintBoxHeight(TPaintBox box) const {
  return PaintBox(box).AreaHeight();
}

Canvas& Win32FormWindow::PaintBoxCanvas(TPaintBox box) {
  return PaintBox(box).DirectCanvas();
}

void Win32FormWindow::SetPaintBoxHeight(TPaintBox box, int height) {
  // The chart takes whatever the strip leaves.
  if (box == TPaintBox::Palkit) strip_->SetAreaHeight(height);
}

void Win32FormWindow::Layout() {
  // The window's own creation sends a size before the areas exist.
  if (!hwnd_ || !strip_ || !chart_) return;
  RECT client = {};
  GetClientRect(hwnd_, &client);
  // The strip may be taller than the window, as on the original platform: the chart then gets no
  // room.
  const int stripHeight = DeviceFloor(strip_->AreaHeight());
  MoveWindow(strip_->Handle(), 0, 0, client.right, stripHeight, TRUE);
  MoveWindow(chart_->Handle(), 0, stripHeight, client.right,
             std::max(0, static_cast<int>(client.bottom) - stripHeight), TRUE);
}

void Win32FormWindow::LayoutLater() {
  PostMessageW(hwnd_, kMsgLayout, 0, 0);
}

void Win32FormWindow::ApplyHint(TPaintBox box) {
  const std::wstring text = TooltipText(hints_[PaintBoxIndex(box)]);
  TTTOOLINFOW tool = {};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = hwnd_;
  tool.uId = reinterpret_cast<UINT_PTR>(PaintBox(box).Handle());
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32FormWindow::SetHint(TPaintBox box, const std::string& hint) {
  hints_[PaintBoxIndex(box)] = hint;
  ApplyHint(box);
}

std::string Win32FormWindow::Hint(TPaintBox box) const {
  return hints_[PaintBoxIndex(box)];
}

void Win32FormWindow::SetShowHint(bool show) {
  showHint_ = show;
  SendMessageW(tooltip_, TTM_ACTIVATE, show ? TRUE : FALSE, 0);
}

void Win32FormWindow::Invalidate(TPaintBox box) {
  PaintBox(box).Invalidate();
}

void Win32FormWindow::SetTimerInterval(int ms) {
  interval_ = std::max(0, ms);
  KillTimer(hwnd_, kTimerId);
  // As the original toolkit's timer, an interval of 0 stops it.
  if (interval_ > 0 && !closed_) SetTimer(hwnd_, kTimerId, static_cast<UINT>(interval_), nullptr);
}

void Win32FormWindow::DefineMenu(const std::vector<TMenuItemDef>& items) {
  menu_.Define(items);
}

void Win32FormWindow::SetMenuChecked(const std::string& item, bool checked) {
  menu_.SetChecked(item, checked);
}

bool Win32FormWindow::MenuChecked(const std::string& item) const {
  return menu_.Checked(item);
}

void Win32FormWindow::PopupMenu(int screenX, int screenY) {
  if (events_) events_->OnMenuPopup();
  // The menu runs a loop of its own until it closes; the caller (a key or a click) returns first.
  PostMessageW(hwnd_, kMsgPopup,
               static_cast<WPARAM>(static_cast<UINT_PTR>(static_cast<INT_PTR>(ToDevice(screenX)))),
               static_cast<LPARAM>(ToDevice(screenY)));
}

void Win32FormWindow::OpenTrayMenu(int deviceX, int deviceY) {
  // A menu of a notification-area icon closes on a click elsewhere only when its window is the
  // foreground one.
  SetForegroundWindow(hwnd_);
  PopupMenu(ToLogical(deviceX), ToLogical(deviceY));
}

UINT Win32FormWindow::Dpi() const {
  return WindowDpi(hwnd_);
}

double Win32FormWindow::Scale() const {
  return std::max(1.0, Dpi() / static_cast<double>(USER_DEFAULT_SCREEN_DPI));
}

int Win32FormWindow::ToDevice(int logical) const {
  return static_cast<int>(std::lround(logical * Scale()));
}

int Win32FormWindow::ToLogical(int device) const {
  return static_cast<int>(std::lround(device / Scale()));
}

int Win32FormWindow::DeviceFloor(int logical) const {
  return static_cast<int>(std::floor(logical * Scale()));
}

int Win32FormWindow::LogicalFloor(int device) const {
  return static_cast<int>(std::floor(device / Scale()));
}

int Win32FormWindow::ScreenWidth() const {
  return ToLogical(GetSystemMetrics(SM_CXSCREEN));
}

int Win32FormWindow::ScreenHeight() const {
  return ToLogical(GetSystemMetrics(SM_CYSCREEN));
}

std::vector<TScreenRect> Win32FormWindow::Screens() const {
  // Each monitor's work area (without the taskbar); the primary monitor, the one at the origin,
  // first.
  std::vector<TScreenRect> screens;
  // In logical pixels of this window's scale.
  using Found = std::pair<std::vector<TScreenRect>, const Win32FormWindow*>;
  const auto addMonitor = [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
      const RECT& area = info.rcWork;
      auto& [list, window] = *reinterpret_cast<Found*>(data);
      const TScreenRect rect{window->ToLogical(area.left), window->ToLogical(area.top),
                             window->ToLogical(area.right - area.left),
                             window->ToLogical(area.bottom - area.top)};
      if (info.dwFlags & MONITORINFOF_PRIMARY)
        list.insert(list.begin(), rect);
      else
        list.push_back(rect);
    }
    return TRUE;
  };
  Found found(std::move(screens), this);
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&found));
  return found.first;
}

RECT Win32FormWindow::Bounds() const {
  RECT bounds = {};
  GetWindowRect(hwnd_, &bounds);
  return bounds;
}

int Win32FormWindow::Left() const {
  return ToLogical(Bounds().left);
}

int Win32FormWindow::Top() const {
  return ToLogical(Bounds().top);
}

int Win32FormWindow::Width() const {
  const RECT bounds = Bounds();
  return ToLogical(bounds.right - bounds.left);
}

int Win32FormWindow::Height() const {
  const RECT bounds = Bounds();
  return ToLogical(bounds.bottom - bounds.top);
}

void Win32FormWindow::Place(int left, int top, int width, int height) {
  SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormWindow::SetMinClientSize(int width, int height) {
  minClientWidth_ = std::max(0, width);
  minClientHeight_ = std::max(0, height);
  RECT client = {};
  GetClientRect(hwnd_, &client);
  const int growWidth = std::max(0, ToDevice(minClientWidth_) - static_cast<int>(client.right));
  const int growHeight = std::max(0, ToDevice(minClientHeight_) - static_cast<int>(client.bottom));
  if (growWidth == 0 && growHeight == 0) return;
  const RECT b = Bounds();
  Place(b.left, b.top, b.right - b.left + growWidth, b.bottom - b.top + growHeight);
}

// Each setter changes its own value; the others stay as the window has them, to the device pixel.
void Win32FormWindow::SetLeft(int left) {
  const RECT b = Bounds();
  Place(ToDevice(left), b.top, b.right - b.left, b.bottom - b.top);
}

void Win32FormWindow::SetTop(int top) {
  const RECT b = Bounds();
  Place(b.left, ToDevice(top), b.right - b.left, b.bottom - b.top);
}

// A size from the settings file may be anything; the window stays within the desktop.
void Win32FormWindow::SetWidth(int width) {
  const RECT b = Bounds();
  Place(b.left, b.top, std::clamp(ToDevice(width), 0, std::max(1, GetSystemMetrics(SM_CXVIRTUALSCREEN))),
        b.bottom - b.top);
}

void Win32FormWindow::SetHeight(int height) {
  const RECT b = Bounds();
  Place(b.left, b.top, b.right - b.left,
        std::clamp(ToDevice(height), 0, std::max(1, GetSystemMetrics(SM_CYVIRTUALSCREEN))));
}

TScreenRect Win32FormWindow::NormalBounds() const {
  RECT normal = Bounds();
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  if ((IsIconic(hwnd_) || IsZoomed(hwnd_)) && GetWindowPlacement(hwnd_, &placement)) {
    normal = placement.rcNormalPosition;
    // In workspace coordinates: from the top left of the work area of the window's monitor.
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &info))
      OffsetRect(&normal, info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top);
  }
  return {ToLogical(normal.left), ToLogical(normal.top), ToLogical(normal.right - normal.left),
          ToLogical(normal.bottom - normal.top)};
}

TWindowState Win32FormWindow::WindowState() const {
  // Before the first show the state the window will take; once shown (hidden or not) its own.
  if (!shown_ && !closed_) return pendingState_;
  if (IsIconic(hwnd_)) return TWindowState::wsMinimized;
  if (IsZoomed(hwnd_)) return TWindowState::wsMaximized;
  return TWindowState::wsNormal;
}

void Win32FormWindow::SetWindowState(TWindowState state) {
  pendingState_ = state;
  if (!IsWindowVisible(hwnd_)) return;
  switch (state) {
    case TWindowState::wsNormal:
      ShowWindow(hwnd_, SW_RESTORE);
      break;
    case TWindowState::wsMinimized:
      ShowWindow(hwnd_, SW_MINIMIZE);
      break;
    case TWindowState::wsMaximized:
      ShowWindow(hwnd_, SW_MAXIMIZE);
      break;
  }
}

bool Win32FormWindow::Showing() const {
  return IsWindowVisible(hwnd_) != FALSE;
}

void Win32FormWindow::Show() {
  if (IsWindowVisible(hwnd_)) return;
  int command = SW_SHOWNORMAL;
  if (pendingState_ == TWindowState::wsMinimized) command = SW_SHOWMINIMIZED;
  if (pendingState_ == TWindowState::wsMaximized) command = SW_SHOWMAXIMIZED;
  // A window hidden by minimising comes back restored.
  if (shown_ && IsIconic(hwnd_)) command = SW_RESTORE;
  shown_ = true;
  ShowWindow(hwnd_, command);
  UpdateWindow(hwnd_);
}

void Win32FormWindow::SetFocus() {
  SetForegroundWindow(hwnd_);
  ::SetFocus(hwnd_);
}

void Win32FormWindow::Hide() {
  ShowWindow(hwnd_, SW_HIDE);
}

void Win32FormWindow::BringToFront() {
  shown_ = true;
  ShowOnRequest(hwnd_);
}

bool Win32FormWindow::IsActive() const {
  // A minimised window may keep the activation, but it is not the window in front.
  if (!IsWindowVisible(hwnd_) || IsIconic(hwnd_)) return false;
  const HWND foreground = GetForegroundWindow();
  if (foreground == hwnd_) return true;
  // A click on the icon takes the activation to the taskbar before it arrives: the window was the
  // active one when it lost the activation right before, to the window still in front.
  TrayClickActivation::Clock::time_point click;
  return tray_->HandlingClick(click) && deactivated_.LostJustBefore(click) &&
         (activatedInstead_ == nullptr || activatedInstead_ == foreground);
}

void Win32FormWindow::SetMinimizeHides(bool hides) {
  const bool hiddenByMinimising =
      minimizeHides_ && shown_ && !closed_ && IsIconic(hwnd_) && !IsWindowVisible(hwnd_);
  minimizeHides_ = hides;
  // Without the icon a window hidden by minimising could not be reached: back to the taskbar.
  if (!hides && hiddenByMinimising) ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
}

void Win32FormWindow::Close() {
  RequestClose();
}

void Win32FormWindow::RequestClose() {
  if (closed_ || !CloseAllowed(events_)) return;
  closed_ = true;
  KillTimer(hwnd_, kTimerId);
  // The window goes from the screen first: the shell may take its time to let go of the icon.
  ShowWindow(hwnd_, SW_HIDE);
  tray_->WindowGone();
  PostQuitMessage(0);
}

bool Win32FormWindow::KeyDown(WPARAM wParam) {
  uint16_t key = static_cast<uint16_t>(wParam);
  const TShiftState shift = CurrentShiftState();
  if (events_) events_->OnKeyDown(key, shift);
  // The logic may take the key for itself by clearing it.
  if (key == 0) return true;
  // The platform's own handling: Alt+F4 asks the window to close.
  if (IsCloseKey(key, shift)) {
    RequestClose();
    return true;
  }
  // F10 would put the window into menu mode; here it is the logic's key for the popup menu.
  return key == VK_F10;
}

LRESULT Win32FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == ShowRequestMessage()) return ShowOnRequest(hwnd_);
  switch (message) {
    case WM_SIZE:
      // While the icon stands for the window, a minimised window has no taskbar button.
      if (wParam == SIZE_MINIMIZED && minimizeHides_) ShowWindow(hwnd_, SW_HIDE);
      Layout();
      return 0;
    case WM_TIMER:
      if (wParam == kTimerId && events_) events_->OnTimer();
      return 0;
    case WM_GETMINMAXINFO: {
      // The frame around the smallest client area, at the window's resolution.
      const SIZE smallest =
          FrameSize(ToDevice(minClientWidth_), ToDevice(minClientHeight_), kFormStyle, 0, Dpi());
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize.x = std::max<LONG>(limits->ptMinTrackSize.x, smallest.cx);
      limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, smallest.cy);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (KeyDown(wParam)) return 0;
      break;
    case WM_SYSKEYUP:
      if (wParam == VK_F10) return 0;
      break;
    case WM_SYSCHAR:
      // Alt with a letter: the window has no menu bar to look the letter up in (the beep of a
      // missing one is not wanted); Alt+Space still opens the system menu.
      if (wParam != L' ') return 0;
      break;
    case WM_CLOSE:
      RequestClose();
      return 0;
    case WM_QUERYENDSESSION:
      RequestClose();
      return closed_ ? TRUE : FALSE;
    case WM_ENDSESSION:
      if (wParam && closed_ && sessionEnd_) {
        std::function<void()> sessionEnd = std::move(sessionEnd_);
        sessionEnd_ = nullptr;
        sessionEnd();
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        deactivated_.Lost();
        activatedInstead_ = reinterpret_cast<HWND>(lParam);
      }
      break;
    case WM_ACTIVATEAPP:
      if (wParam && events_) events_->OnActivate();
      return 0;
    case WM_CONTEXTMENU:
      // Only the areas open the popup menu.
      return 0;
    case WM_DPICHANGED: {
      // Moved to a screen of another resolution: the size Windows suggests there, and both areas
      // drawn again at the new scale.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      Place(suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top);
      Layout();
      strip_->Invalidate();
      chart_->Invalidate();
      tray_->DpiChanged(LOWORD(wParam));
      return 0;
    }
    case kMsgLayout:
      Layout();
      return 0;
    case kMsgPopup: {
      if (closed_) return 0;
      const std::string chosen =
          menu_.Track(hwnd_, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
      if (!chosen.empty() && events_) events_->OnMenuClick(chosen);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Win32FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RouteMessage(hwnd, message, wParam, lParam, &Win32FormWindow::hwnd_, &Win32FormWindow::Handle);
}
