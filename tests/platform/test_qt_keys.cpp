// Qt's keys as the Windows virtual-key codes and modifier bits the window logic takes.
#include <gtest/gtest.h>

#include <Qt>
#include <cstdint>

#include "FormHost.h"
#include "QtKeys.h"

namespace {

// Each row sends one key with its modifiers through TranslateKey and TranslateModifiers, which are
// checked separately: the keypad flag helps choose the key code but adds no shift bit.
TEST(QtKeys, KeysBecomeWindowsKeyCodesWithTheirModifiers) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool known;
    uint16_t vk;
    TShiftState shift;
  };
  // Function keys count up from 112, so F10 is 112 + 9 = 121, and letters and digits keep their
  // ASCII codes. The keypad flag turns 5 from 53 into 101 and Plus from 187 into 107. Meta has no
  // bit in the shift state.
  const Case cases[] = {
      {Qt::Key_F1, Qt::NoModifier, true, 112, ssNone},
      {Qt::Key_F4, Qt::AltModifier, true, 115, ssAlt},
      {Qt::Key_F5, Qt::ShiftModifier, true, 116, ssShift},
      {Qt::Key_F10, Qt::NoModifier, true, 121, ssNone},
      {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, true, 65, ssCtrl | ssAlt},
      {Qt::Key_Q, Qt::AltModifier, true, 81, ssAlt},
      {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, true, 83, ssAlt | ssShift},
      {Qt::Key_Z, Qt::NoModifier, true, 90, ssNone},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, true, 107, ssCtrl},
      {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, true, 109, ssCtrl},
      {Qt::Key_Plus, Qt::ControlModifier, true, 187, ssCtrl},
      {Qt::Key_Minus, Qt::NoModifier, true, 189, ssNone},
      {Qt::Key_5, Qt::KeypadModifier, true, 101, ssNone},
      {Qt::Key_5, Qt::NoModifier, true, 53, ssNone},
      {Qt::Key_Escape, Qt::MetaModifier, true, 27, ssNone},
      {Qt::Key_Launch0, Qt::NoModifier, false, 0, ssNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.key);
    uint16_t vk = 0;
    EXPECT_EQ(TranslateKey(c.key, c.modifiers, vk), c.known);
    // For an unknown key only the false result is checked; the row's 0 is not compared.
    if (c.known) {
      EXPECT_EQ(vk, c.vk);
    }
    EXPECT_EQ(TranslateModifiers(c.modifiers), c.shift);
  }
}

}  // namespace
