// How a window's messages reach the object behind it, for every window class of the backend.
#pragma once

#include "Win32Api.h"

// The window procedure of a window whose object handles its messages: the object comes with
// WM_NCCREATE (as CreateWindowExW's last argument), is kept in the window's user data and learns
// its handle through the member handle; from WM_NCDESTROY on the window has no object any more and
// the handle is null. Messages before WM_NCCREATE and after it go to DefWindowProcW.
template <class Owner>
LRESULT RouteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HWND Owner::*handle,
                     LRESULT (Owner::*handleMessage)(UINT, WPARAM, LPARAM)) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<Owner*>(create->lpCreateParams);
    self->*handle = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->*handle = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return (self->*handleMessage)(message, wParam, lParam);
}
