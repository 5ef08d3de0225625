// The one way the Win32 backend includes <windows.h> and <commctrl.h>. Both define TextOut and
// ChooseFont as macros (TextOutW, ChooseFontW) that would rename Canvas::TextOut and the display's
// ChooseFont in every file that sees them; they are undefined right after the include, so every file
// sees one Canvas and one ChooseFont. Backend files call the wide functions by their W names.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#undef TextOut
#undef ChooseFont
