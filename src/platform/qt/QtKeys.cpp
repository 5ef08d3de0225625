/*
 * Maps letters, digits and function keys by their offset within a contiguous range, and other keys
 * by searching small tables. The two functions share no state: the keypad flag affects just the
 * key code, while Shift, Ctrl and Alt affect just the shift state.
 */
#include "QtKeys.h"

bool TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, uint16_t& vk) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
    vk = static_cast<uint16_t>('A' + (qtKey - Qt::Key_A));
    return true;
  }
  // Key_5 gives '5' (53) from the main row and 96 + 5 = 101 from the keypad.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    // The keypad's digits have codes of their own (96..105).
    vk = static_cast<uint16_t>((keypad ? 96 : '0') + (qtKey - Qt::Key_0));
    return true;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    vk = static_cast<uint16_t>(vkF1 + (qtKey - Qt::Key_F1));
    return true;
  }
  struct Pair {
    int qt;
    uint16_t vk;
  };
  static const Pair kKeypad[] = {{Qt::Key_Plus, vkAdd}, {Qt::Key_Minus, vkSubtract}, {Qt::Key_Asterisk, 106},
                                 {Qt::Key_Slash, 111},  {Qt::Key_Period, 110},       {Qt::Key_Comma, 110},
                                 {Qt::Key_Enter, 13},   {Qt::Key_Return, 13}};
  // Shift+Tab arrives from Qt as Key_Backtab, so it shares code 9 with Tab; the Shift itself is
  // reported by TranslateModifiers.
  static const Pair kOther[] = {
      {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
      {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
      {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},
      {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},
      {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},
      {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},   {Qt::Key_Plus, 187},   {Qt::Key_Comma, 188},
      {Qt::Key_Minus, 189},   {Qt::Key_Period, 190}};
  // This search must come first: a keypad plus is vkAdd, but kOther would make it 187. Keypad keys
  // not listed here, such as Key_Left, fall through to kOther and get 37.
  if (keypad) {
    for (const Pair& p : kKeypad) {
      if (p.qt == qtKey) {
        vk = p.vk;
        return true;
      }
    }
  }
  for (const Pair& p : kOther) {
    if (p.qt == qtKey) {
      vk = p.vk;
      return true;
    }
  }
  // vk is left unwritten here, so callers must test the result before reading it.
  return false;
}

TShiftState TranslateModifiers(Qt::KeyboardModifiers modifiers) {
  TShiftState shift = ssNone;
  if (modifiers.testFlag(Qt::ShiftModifier)) shift |= ssShift;
  if (modifiers.testFlag(Qt::ControlModifier)) shift |= ssCtrl;
  if (modifiers.testFlag(Qt::AltModifier)) shift |= ssAlt;
  return shift;
}
