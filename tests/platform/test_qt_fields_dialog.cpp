// The dialog of labelled fields of the Qt backend, offscreen, driven by simulated keys and clicks
// while it runs: a field that is not accepted shows its reason and OK is refused until it is
// mended; OK hands back what was typed and checked; a field that a check box enables takes keys
// only while the box is checked; Peruuta (Cancel) and Escape change nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "FieldsDialogCases.h"
#include "FormApplication.h"
#include "QtTestApplication.h"

namespace {

// Runs script on the dialog once it is the active modal window, then asks for the fields.
bool AskWithScript(std::vector<TDialogField>& fields, std::function<void(QDialog&)> script) {
  App();
  bool ran = false;
  std::function<void()> poll;
  poll = [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      QTimer::singleShot(10, poll);
      return;
    }
    ran = true;
    script(*dialog);
  };
  QTimer::singleShot(0, poll);
  const bool ok = PlatformAskFields("Kokonaishinta", fields, DialogCaseCheck);
  EXPECT_TRUE(ran);
  return ok;
}

void Retype(QDialog& dialog, const char* name, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(name);
  ASSERT_NE(edit, nullptr) << name;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  return box ? box->button(which) : nullptr;
}

// A field's text is selected when the field gets the focus, at the opening and by Tab, so that
// typing replaces it: 5 typed into "0" is 5.
TEST(QtFieldsDialog, AFieldsTextIsSelectedWhenItGetsTheFocus) {
  std::vector<TDialogField> fields = DialogCaseFields();
  const bool ok = AskWithScript(fields, [](QDialog& dialog) {
    auto* first = dialog.findChild<QLineEdit*>("field0");
    auto* last = dialog.findChild<QLineEdit*>("field2");
    ASSERT_TRUE(first != nullptr && last != nullptr);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == first; }));
    EXPECT_EQ(first->selectedText(), "0");
    QTest::keyClicks(first, "5");
    EXPECT_EQ(first->text(), "5");
    // Past the check box to the next field of text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(last->selectedText(), "22");
    QTest::keyClicks(last, "7");
    dialog.accept();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(fields[0].Text, "5");
  EXPECT_EQ(fields[2].Text, "7");
}

// Opened from a window at the right or bottom edge of the screen, the dialog lies on the screen's
// available area.
TEST(QtFieldsDialog, OpensOnTheScreenBesideAWindowAtItsEdge) {
  App();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const QPoint& corner : {QPoint(screen.right() - 60, 40), QPoint(40, screen.bottom() - 40),
                               QPoint(screen.right() - 60, screen.bottom() - 40)}) {
    SCOPED_TRACE(corner.x());
    QWidget owner;
    owner.setGeometry(QRect(corner, QSize(386, 256)));
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    std::vector<TDialogField> fields = DialogCaseFields();
    QRect frame;
    AskWithScript(fields, [&](QDialog& dialog) {
      frame = dialog.frameGeometry();
      dialog.reject();
    });
    EXPECT_TRUE(screen.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " on "
        << screen.width() << "x" << screen.height();
  }
}

TEST(QtFieldsDialog, OkIsRefusedUntilTheFieldIsMendedAndThenHandsBackTheFields) {
  std::vector<TDialogField> fields = DialogCaseFields();
  const bool ok = AskWithScript(fields, [](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Kokonaishinta");
    Retype(dialog, "field0", "0,5");
    auto* reason = dialog.findChild<QLabel*>("reason0");
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text(), kDialogCaseReason);
    QPushButton* okButton = Button(dialog, QDialogButtonBox::Ok);
    ASSERT_NE(okButton, nullptr);
    EXPECT_FALSE(okButton->isEnabled());
    // Enter presses OK by its key: refused while the reason stands.
    QTest::keyClick(dialog.findChild<QLineEdit*>("field0"), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Nor does any other way of accepting it.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    Retype(dialog, "field0", "0.5");
    EXPECT_EQ(reason->text(), "");
    EXPECT_TRUE(okButton->isEnabled());
    QTest::keyClick(dialog.findChild<QCheckBox*>("field1"), Qt::Key_Space);
    Retype(dialog, "field2", "21");
    QTest::mouseClick(okButton, Qt::LeftButton);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(fields[0].Text, "0.5");
  EXPECT_TRUE(fields[1].Checked);
  EXPECT_EQ(fields[2].Text, "21");
}

TEST(QtFieldsDialog, AFieldItsBoxEnablesTakesKeysOnlyWhileTheBoxIsChecked) {
  std::vector<TDialogField> fields = DialogCaseFields();
  const bool ok = AskWithScript(fields, [](QDialog& dialog) {
    auto* winter = dialog.findChild<QLineEdit*>("field3");
    auto* box = dialog.findChild<QCheckBox*>("field1");
    if (winter == nullptr || box == nullptr) {
      ADD_FAILURE() << "no field 3 or no check box";
      dialog.reject();
      return;
    }
    EXPECT_FALSE(winter->isEnabled());
    QTest::keyClicks(winter, "5");
    EXPECT_EQ(winter->text(), "");
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(winter->isEnabled());
    Retype(dialog, "field3", "5.25");
    // Unticked, the field keeps what was typed and takes no more.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(winter->isEnabled());
    QTest::keyClicks(winter, "9");
    EXPECT_EQ(winter->text(), "5.25");
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  });
  EXPECT_TRUE(ok);
  EXPECT_FALSE(fields[1].Checked);
  EXPECT_EQ(fields[3].Text, "5.25");
}

TEST(QtFieldsDialog, CancelAndEscapeChangeNothing) {
  const std::vector<std::function<void(QDialog&)>> closes = {
      [](QDialog& dialog) {
        QPushButton* cancel = Button(dialog, QDialogButtonBox::Cancel);
        if (cancel == nullptr) {
          ADD_FAILURE() << "no Cancel button";
          dialog.reject();
          return;
        }
        EXPECT_EQ(cancel->text(), "Peruuta");
        QTest::mouseClick(cancel, Qt::LeftButton);
      },
      [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
  };
  for (const auto& close : closes) {
    std::vector<TDialogField> fields = DialogCaseFields();
    const bool ok = AskWithScript(fields, [&close](QDialog& dialog) {
      Retype(dialog, "field0", "7");
      QTest::keyClick(dialog.findChild<QCheckBox*>("field1"), Qt::Key_Space);
      close(dialog);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(fields[0].Text, "0");
    EXPECT_FALSE(fields[1].Checked);
  }
}

}  // namespace
