// The button and icon bits of the Windows message box and the codes of its buttons: the
// language of message boxes on every platform. Named here once; no file writes them as numbers.
#pragma once

// The buttons: the low four bits.
constexpr int kMbButtonsMask = 0x0F;
constexpr int kMbOk = 0;
constexpr int kMbOkCancel = 1;
constexpr int kMbAbortRetryIgnore = 2;
constexpr int kMbYesNoCancel = 3;
constexpr int kMbYesNo = 4;
constexpr int kMbRetryCancel = 5;
// The icon: the next four bits.
constexpr int kMbIconMask = 0xF0;
constexpr int kMbIconError = 16;
constexpr int kMbIconQuestion = 32;
constexpr int kMbIconWarning = 48;
constexpr int kMbIconInformation = 64;
// The default button's index (0 for the first), in bits 8 to 11.
constexpr int kMbDefaultButtonShift = 8;
constexpr int kMbDefaultButtonMask = 0x0F;

// The button that closed the box.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdAbort = 3;
constexpr int kIdRetry = 4;
constexpr int kIdIgnore = 5;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
