#include "QtFormWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "FormApplication.h"
#include "QtKeys.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The one main window; message boxes and the shutdown query belong to it.
QtFormWindow* mainWindow = nullptr;

}  // namespace

void BringWidgetToFront(QWidget& window) {
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

QtFormWindow::QtFormWindow()
    : strip_(new QtPaintBox(*this, TPaintBox::Palkit)),
      chart_(new QtPaintBox(*this, TPaintBox::Kayrat)),
      menu_(new QMenu(this)),
      tray_(std::make_unique<QtTrayHost>(*menu_)) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The strip may be taller than the window, as on the original platform: the window is not
  // made to grow for it, the chart just gets no room.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  layout->addWidget(strip_);
  layout->addWidget(chart_, 1);
  strip_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  chart_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  menu_->setToolTipsVisible(true);
  // Whoever opens the menu (the window, a key, the notification-area icon), the check marks are
  // set right before it shows.
  QObject::connect(menu_, &QMenu::aboutToShow, this, [this] {
    if (events_) events_->OnMenuPopup();
  });

  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    if (events_) events_->OnTimer();
  });
  timer_.start(1000);

  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive && events_) events_->OnActivate();
  });

  mainWindow = this;
}

QtFormWindow::~QtFormWindow() {
  if (mainWindow == this) mainWindow = nullptr;
  events_ = nullptr;
}

void QtFormWindow::SetCaption(const std::string& caption) {
  setWindowTitle(FromUtf8(caption));
}

std::string QtFormWindow::Caption() const {
  return windowTitle().toStdString();
}

int QtFormWindow::PaintBoxWidth(TPaintBox box) const {
  return PaintBox(box).AreaWidth();
}

int QtFormWindow::PaintBoxHeight(TPaintBox box) const {
  return PaintBox(box).AreaHeight();
}

Canvas& QtFormWindow::PaintBoxCanvas(TPaintBox box) {
  return PaintBox(box).DirectCanvas();
}

void QtFormWindow::SetPaintBoxHeight(TPaintBox box, int height) {
  // The chart takes whatever the strip leaves.
  if (box == TPaintBox::Palkit) strip_->SetAreaHeight(height);
}

void QtFormWindow::ApplyHint(TPaintBox box) {
  const QString text = showHint_ ? FromUtf8(hints_[PaintBoxIndex(box)]) : QString();
  PaintBox(box).setToolTip(text);
  PaintBox(box).setStatusTip(text);
}

void QtFormWindow::SetHint(TPaintBox box, const std::string& hint) {
  hints_[PaintBoxIndex(box)] = hint;
  ApplyHint(box);
}

std::string QtFormWindow::Hint(TPaintBox box) const {
  return hints_[PaintBoxIndex(box)];
}

void QtFormWindow::SetShowHint(bool show) {
  showHint_ = show;
  ApplyHint(TPaintBox::Palkit);
  ApplyHint(TPaintBox::Kayrat);
}

void QtFormWindow::Invalidate(TPaintBox box) {
  PaintBox(box).Invalidate();
}

void QtFormWindow::SetTimerInterval(int ms) {
  // As the original toolkit's timer, an interval of 0 stops it (a QTimer would fire at every turn
  // of the event loop).
  timer_.setInterval(std::max(0, ms));
  if (ms > 0 && !closed_) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

void QtFormWindow::DefineMenu(const std::vector<TMenuItemDef>& items) {
  menu_->clear();
  actions_.clear();
  AddMenuNodes(*menu_, BuildMenuTree(items));
}

void QtFormWindow::AddMenuNodes(QMenu& into, const std::vector<TMenuNode>& nodes) {
  for (const TMenuNode& node : nodes) {
    switch (node.kind) {
      case TMenuNode::Kind::Separator:
        actions_[node.Name] = into.addSeparator();
        break;
      case TMenuNode::Kind::Submenu: {
        QMenu* submenu = into.addMenu(FromUtf8(node.Caption));
        submenu->setToolTipsVisible(true);
        actions_[node.Name] = submenu->menuAction();
        AddMenuNodes(*submenu, node.Children);
        break;
      }
      case TMenuNode::Kind::Item: {
        // The shortcut is only shown, after a tab; an action shortcut would make the key act twice.
        QString text = FromUtf8(node.Caption);
        if (!node.ShortCutLabel.empty()) text += QLatin1Char('\t') + FromUtf8(node.ShortCutLabel);
        QAction* action = into.addAction(text);
        action->setToolTip(FromUtf8(node.Hint));
        action->setStatusTip(FromUtf8(node.Hint));
        const std::string name = node.Name;
        // Queued, so the command runs after the menu has closed.
        QObject::connect(
            action, &QAction::triggered, this,
            [this, name] {
              if (events_) events_->OnMenuClick(name);
            },
            Qt::QueuedConnection);
        actions_[node.Name] = action;
        break;
      }
    }
  }
}

QAction* QtFormWindow::MenuAction(const std::string& item) const {
  auto found = actions_.find(item);
  return found == actions_.end() ? nullptr : found->second;
}

void QtFormWindow::SetMenuChecked(const std::string& item, bool checked) {
  QAction* action = MenuAction(item);
  if (!action) return;
  // Only a checked item shows the check column's mark; an unchecked one shows nothing at all.
  action->setCheckable(checked);
  action->setChecked(checked);
}

bool QtFormWindow::MenuChecked(const std::string& item) const {
  const QAction* action = MenuAction(item);
  return action && action->isChecked();
}

void QtFormWindow::PopupMenu(int screenX, int screenY) {
  // OnMenuPopup runs from aboutToShow, before the menu opens.
  menu_->popup(QPoint(screenX, screenY));
}

int QtFormWindow::ScreenWidth() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int QtFormWindow::ScreenHeight() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

std::vector<TScreenRect> QtFormWindow::Screens() const {
  std::vector<TScreenRect> screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  auto add = [&screens](const QScreen* screen) {
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  };
  if (primary) add(primary);
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) add(screen);
  }
  return screens;
}

int QtFormWindow::BoundedSize(int size, bool horizontal) const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 4096, 4096);
  const int limit = std::max(1, horizontal ? desktop.width() : desktop.height());
  return std::clamp(size, 0, limit);
}

void QtFormWindow::SetLeft(int left) {
  move(left, y());
}

void QtFormWindow::SetTop(int top) {
  move(x(), top);
}

void QtFormWindow::SetWidth(int width) {
  resize(BoundedSize(width, true), height());
}

void QtFormWindow::SetHeight(int height) {
  resize(width(), BoundedSize(height, false));
}

TScreenRect QtFormWindow::NormalBounds() const {
  // The normal geometry is the client area's, the window's left and top its frame's (Left, Top).
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  const QPoint frame = geometry().topLeft() - pos();
  return {normal.x() - frame.x(), normal.y() - frame.y(), normal.width(), normal.height()};
}

TWindowState QtFormWindow::WindowState() const {
  const Qt::WindowStates state = windowState();
  if (state.testFlag(Qt::WindowMinimized)) return TWindowState::wsMinimized;
  if (state.testFlag(Qt::WindowMaximized) || state.testFlag(Qt::WindowFullScreen))
    return TWindowState::wsMaximized;
  return TWindowState::wsNormal;
}

void QtFormWindow::SetWindowState(TWindowState state) {
  switch (state) {
    case TWindowState::wsNormal:
      setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
      break;
    case TWindowState::wsMinimized:
      setWindowState(windowState() | Qt::WindowMinimized);
      break;
    case TWindowState::wsMaximized:
      setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
      break;
  }
}

void QtFormWindow::SetFocus() {
  raise();
  activateWindow();
  setFocus();
}

bool QtFormWindow::IsActive() const {
  if (isActiveWindow()) return true;
  // The click on the notification-area icon is told as it is handled, now.
  return deactivated_.LostJustBefore(deactivated_.Now());
}

void QtFormWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) deactivated_.Lost();
  if (event->type() == QEvent::WindowStateChange && minimizeHides_ && isMinimized()) {
    // Hidden after the state change has been handled; the taskbar button goes with the window.
    QTimer::singleShot(0, this, [this] {
      if (minimizeHides_ && isMinimized()) hide();
    });
  }
  QWidget::changeEvent(event);
}

void QtFormWindow::keyPressEvent(QKeyEvent* event) {
  uint16_t key = 0;
  if (!TranslateKey(event->key(), event->modifiers(), key)) {
    QWidget::keyPressEvent(event);
    return;
  }
  const TShiftState shift = TranslateModifiers(event->modifiers());
  if (events_) events_->OnKeyDown(key, shift);
  // The logic took the key for itself by clearing it.
  if (key == 0) return;
  // What the original platform does with the key afterwards: Alt+F4 asks the window to close.
  // (A window manager that keeps Alt+F4 for itself sends the close request without the key.)
  if (IsCloseKey(key, shift)) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void QtFormWindow::resizeEvent(QResizeEvent* event) {
  // A new size gives the window a new backing store, with nothing of the old pictures in it.
  strip_->ForgetPicture();
  chart_->ForgetPicture();
  QWidget::resizeEvent(event);
}

void QtFormWindow::closeEvent(QCloseEvent* event) {
  if (!CloseAllowed(events_)) {
    event->ignore();
    return;
  }
  closed_ = true;
  timer_.stop();
  menu_->close();
  tray_->RemoveIcon();
  event->accept();
  if (onClosed_) onClosed_();
}

QtFormWindow* QtFormWindow::Main() {
  return mainWindow;
}
