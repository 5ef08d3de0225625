// The dialog of labelled fields as a QDialog: a grid of label, line edit or check box, unit and the
// field's reason in red, with OK and Peruuta (Cancel) under it; laid out by Qt in the fonts of the
// screen's resolution, kept on the screen's available area. The widgets carry object names for tests:
// "field" + index for each field, "reason" + index for each reason.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "FormApplication.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

class QtFieldsDialog final : public QDialog {
 public:
  QtFieldsDialog(QWidget* parent, const std::string& caption, const std::vector<TDialogField>& fields,
                 const TFieldsCheck& check)
      : QDialog(parent), fields_(fields), check_(check) {
    setWindowTitle(FromUtf8(caption));
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const TDialogField& field = fields_[i];
      const int row = static_cast<int>(i);
      const QString index = QString::number(row);
      if (field.Kind == TDialogField::TKind::Check) {
        auto* box = new QCheckBox(FromUtf8(field.Label));
        box->setObjectName("field" + index);
        box->setChecked(field.Checked);
        connect(box, &QCheckBox::toggled, this, [this] {
          EnableFields();
          Recheck();
        });
        grid->addWidget(box, row, 0, 1, 3);
        checks_.push_back(box);
        edits_.push_back(nullptr);
      } else {
        auto* edit = new QLineEdit(FromUtf8(field.Text));
        edit->setObjectName("field" + index);
        // Selected when the dialog opens on it, as a field is when it gets the focus by Tab:
        // typing replaces the text.
        edit->selectAll();
        auto* label = new QLabel(FromUtf8(field.Label));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(FromUtf8(field.Unit)), row, 2);
        connect(edit, &QLineEdit::textChanged, this, [this] { Recheck(); });
        edits_.push_back(edit);
        checks_.push_back(nullptr);
      }
      auto* reason = new QLabel;
      reason->setObjectName("reason" + index);
      reason->setStyleSheet("color: #c00000");
      grid->addWidget(reason, row, 3);
      reasons_.push_back(reason);
    }
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->button(QDialogButtonBox::Cancel)->setText("Peruuta");
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons_);
    EnableFields();
    Recheck();
  }

  // Kept on the available area of its screen, whatever the window beside which it opens.
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QPoint kept(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
                      std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    if (kept != frame.topLeft()) move(kept);
  }

  // OK only while every field is accepted.
  void accept() override {
    if (Recheck()) QDialog::accept();
  }

  // The fields as they stand in the widgets.
  const std::vector<TDialogField>& Fields() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (edits_[i] != nullptr) fields_[i].Text = ToUtf8(edits_[i]->text());
      if (checks_[i] != nullptr) fields_[i].Checked = checks_[i]->isChecked();
    }
    return fields_;
  }

 private:
  // A field that a check box enables can be edited only while the box is checked.
  void EnableFields() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const int box = fields_[i].EnabledBy;
      if (edits_[i] == nullptr || box < 0 || static_cast<std::size_t>(box) >= checks_.size() ||
          checks_[box] == nullptr)
        continue;
      edits_[i]->setEnabled(checks_[box]->isChecked());
    }
  }

  // Shows each field's reason; true when there is none.
  bool Recheck() {
    const std::vector<std::string> reasons = check_ ? check_(Fields()) : std::vector<std::string>();
    bool accepted = true;
    for (std::size_t i = 0; i < reasons_.size(); ++i) {
      const std::string reason = i < reasons.size() ? reasons[i] : std::string();
      reasons_[i]->setText(FromUtf8(reason));
      if (!reason.empty()) accepted = false;
    }
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(accepted);
    return accepted;
  }

  std::vector<TDialogField> fields_;
  TFieldsCheck check_;
  std::vector<QLineEdit*> edits_;
  std::vector<QCheckBox*> checks_;
  std::vector<QLabel*> reasons_;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace

bool PlatformAskFields(const std::string& caption, std::vector<TDialogField>& fields,
                       const TFieldsCheck& check) {
  QtFieldsDialog dialog(QApplication::activeWindow(), caption, fields, check);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}
