// Qt key events as the Windows virtual-key codes and modifier state that the window logic knows.
#pragma once

#include <Qt>
#include <cstdint>

#include "FormHost.h"

// The virtual-key code of a Qt key (with Qt::KeypadModifier telling the keypad's keys apart); false
// for a key without one.
bool TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, uint16_t& vk);

// Shift, Ctrl and Alt of a Qt modifier set; the keypad and other flags are not modifiers here.
TShiftState TranslateModifiers(Qt::KeyboardModifiers modifiers);
