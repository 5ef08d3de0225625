// The button and icon bits of the Windows message box and the codes of its buttons: the
// language of message boxes on every platform.
#pragma once

constexpr int kMbOk = 0;
constexpr int kMbOkCancel = 1;
constexpr int kMbIconQuestion = 32;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
