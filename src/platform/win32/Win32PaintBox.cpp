#include "Win32PaintBox.h"

#include <algorithm>

#include "BandedPaint.h"
#include "Win32FormWindow.h"
#include "Win32MessageRouter.h"

namespace {

constexpr wchar_t kPaintBoxClass[] = L"OrvantiPaintBox";

void RegisterPaintBoxClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW box = {};
  box.cbSize = sizeof box;
  // The picture scales with the area: a new size repaints all of it, not only the strip uncovered.
  box.style = CS_HREDRAW | CS_VREDRAW;
  box.lpfnWndProc = Win32PaintBox::WindowProc;
  box.hInstance = GetModuleHandleW(nullptr);
  box.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // No background: the paint covers every pixel from the buffer.
  box.hbrBackground = nullptr;
  box.lpszClassName = kPaintBoxClass;
  RegisterClassExW(&box);
  registered = true;
}

// The signed coordinates packed into a mouse message's lParam.
int LowWord(LPARAM value) {
  return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(value)));
}
int HighWord(LPARAM value) {
  return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(value)));
}

}  // namespace

Win32PaintBox::Win32PaintBox(Win32FormWindow& owner, TPaintBox box)
    : owner_(owner), box_(box), buffer_(0, 0, [this] {
        // Drawing during a paint is shown by that paint; direct drawing needs one.
        if (!inPaint_) {
          fresh_ = true;
          if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
        }
      }) {
  if (box == TPaintBox::Palkit) fixedHeight_ = 0;
  RegisterPaintBoxClass();
  hwnd_ = CreateWindowExW(0, kPaintBoxClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                          owner.Handle(), nullptr, GetModuleHandleW(nullptr), this);
}

Win32PaintBox::~Win32PaintBox() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

int Win32PaintBox::AreaWidth() const {
  RECT client = {};
  if (hwnd_) GetClientRect(hwnd_, &client);
  return owner_.LogicalFloor(client.right);
}

int Win32PaintBox::AreaHeight() const {
  if (fixedHeight_ >= 0) return fixedHeight_;
  RECT client = {};
  if (hwnd_) GetClientRect(hwnd_, &client);
  return owner_.LogicalFloor(client.bottom);
}

void Win32PaintBox::EnsureBuffer() {
  RECT client = {};
  if (hwnd_) GetClientRect(hwnd_, &client);
  const double scale = owner_.Scale();
  const int width = client.right;
  const int height = fixedHeight_ >= 0 ? owner_.DeviceFloor(fixedHeight_) : client.bottom;
  if (buffer_.Scale() == scale && buffer_.DeviceWidth() == width && buffer_.DeviceHeight() == height) return;
  buffer_.SetScale(scale);
  buffer_.Resize(width, height);
  fresh_ = false;
}

Canvas& Win32PaintBox::DirectCanvas() {
  EnsureBuffer();
  if (inPaint_) return recorder_;
  return buffer_;
}

void Win32PaintBox::SetAreaHeight(int height) {
  height = std::max(0, height);
  if (height == fixedHeight_) return;
  fixedHeight_ = height;
  EnsureBuffer();
  // Moving the areas from inside this area's paint would repaint them in the middle of it; the
  // layout follows right after.
  if (inPaint_)
    owner_.LayoutLater();
  else
    owner_.Layout();
}

void Win32PaintBox::Invalidate() {
  fresh_ = false;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32PaintBox::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  EnsureBuffer();
  if (fresh_)
    buffer_.CopyTo(dc, 0, 0);
  else
    DrawInBands(dc);
  fresh_ = false;
  // Where the area is larger than the buffer for a moment (the strip before its layout), white.
  RECT client;
  GetClientRect(hwnd_, &client);
  ExcludeClipRect(dc, 0, 0, buffer_.DeviceWidth(), buffer_.DeviceHeight());
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EndPaint(hwnd_, &paint);
}

void Win32PaintBox::DrawInBands(HDC dc) {
  // The buffer's changes during the paint are the paint's own: they ask for no other.
  inPaint_ = true;
  recorder_.Clear();
  // The logic draws on from the state its direct drawing left.
  recorder_.TakeState(buffer_);
  if (FormEvents* events = owner_.Events()) events->OnPaint(box_, recorder_);
  // The logic may have set the strip's height while it drew.
  EnsureBuffer();
  PaintInBands(recorder_, buffer_, BandRows(buffer_), [&] { buffer_.CopyTo(dc, 0, 0); });
  recorder_.Clear();
  inPaint_ = false;
}

void Win32PaintBox::MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam) {
  TShiftState shift = ssNone;
  if (wParam & MK_SHIFT) shift |= ssShift;
  if (wParam & MK_CONTROL) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  if (FormEvents* events = owner_.Events())
    events->OnMouseDown(box_, button, shift, owner_.LogicalFloor(LowWord(lParam)),
                        owner_.LogicalFloor(HighWord(lParam)));
}

LRESULT Win32PaintBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      // What the area showed was drawn for the old size: the whole of it is painted again.
      EnsureBuffer();
      fresh_ = false;
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
      // The keys are the window's wherever the focus is: from an area, Alt+F4 would otherwise become
      // the system's close without the logic seeing the key.
      return SendMessageW(owner_.Handle(), message, wParam, lParam);
    case WM_LBUTTONDOWN:
      MouseDown(TMouseButton::mbLeft, wParam, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      MouseDown(TMouseButton::mbRight, wParam, lParam);
      return 0;
    case WM_MBUTTONDOWN:
      MouseDown(TMouseButton::mbMiddle, wParam, lParam);
      return 0;
    case WM_CONTEXTMENU: {
      POINT at = {LowWord(lParam), HighWord(lParam)};
      if (lParam == -1) GetCursorPos(&at);
      owner_.PopupMenu(owner_.ToLogical(at.x), owner_.ToLogical(at.y));
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Win32PaintBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RouteMessage(hwnd, message, wParam, lParam, &Win32PaintBox::hwnd_, &Win32PaintBox::Handle);
}
