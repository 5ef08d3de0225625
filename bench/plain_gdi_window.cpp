// The floor of the Windows program's start (scripts/measure-windows-start.sh): a plain Win32 window
// of the monitor's design size and place whose first paint is a picture of the kind the monitor's
// first one is, drawn with GDI's own calls (white, an axis, a bar and two texts in Arial, the
// picture bench/plain_widget --first paints with Qt); it does nothing between paints. The script
// builds it with mingw-w64.
#include <windows.h>

namespace {

void PaintPicture(HDC dc, const RECT& client) {
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const int w = client.right;
  const int h = client.bottom;
  const int left = 25;
  const int bottom = h - 20;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0x99, 0x99, 0xFF));
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial");
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldFont = SelectObject(dc, font);
  MoveToEx(dc, left, bottom, nullptr);
  LineTo(dc, w, bottom);
  Rectangle(dc, left + 10, bottom - 100, left + 30, bottom);
  TextOutW(dc, 2, 2, L"12.3", 4);
  TextOutW(dc, left + 10, h - 16, L"13", 2);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(font);
  DeleteObject(brush);
  DeleteObject(pen);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      PaintPicture(dc, client);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = L"PlainGdiWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"PlainGdiWindow", L"Plain GDI window", WS_OVERLAPPEDWINDOW, 94, 112, 386, 256,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
