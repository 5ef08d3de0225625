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
#include <set>

#include "../FormApplication.h"
#include "QtKeys.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The one main window; message boxes and the shutdown query belong to it.
QtFormWindow* mainWindow = nullptr;

int Index(TPaintBox box) {
  return box == TPaintBox::Palkit ? 0 : 1;
}

TShiftState MouseShift(Qt::KeyboardModifiers modifiers) {
  return TranslateModifiers(modifiers);
}

// A button of the platform's message box with the code it reports.
struct ButtonCode {
  QMessageBox::StandardButton button;
  int code;
};

// The buttons that the low four flag bits ask for.
std::vector<ButtonCode> ButtonsOf(int flags) {
  switch (flags & 0x0F) {
    case kMbOkCancel:
      return {{QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}};
    case 2:
      return {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}};
    case 3:
      return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, kIdCancel}};
    case 4:
      return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}};
    case 5:
      return {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, kIdCancel}};
    default:
      return {{QMessageBox::Ok, kIdOk}};
  }
}

}  // namespace

// ---- QtPaintBox ----

QtPaintBox::QtPaintBox(QtFormWindow& owner, TPaintBox box)
    : QWidget(&owner), owner_(owner), box_(box), direct_(*this) {
  // The area paints every pixel itself, and a paint that shows only the direct drawing keeps what
  // the backing store holds beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMinimumSize(0, 0);
}

Canvas& QtPaintBox::DirectCanvas() {
  // Inside the area's own paint, drawing goes straight into that paint.
  if (painter_) return paintCanvas_;
  direct_.SetSize(AreaWidth(), AreaHeight());
  return direct_;
}

void QtPaintBox::Recorder::Rectangle(int left, int top, int right, int bottom) {
  // A rectangle over the whole area hides everything drawn before it: the list stays as short as
  // one picture, however long the window waits unseen.
  if (std::min(left, right) <= 0 && std::min(top, bottom) <= 0 && std::max(left, right) >= Width() &&
      std::max(top, bottom) >= Height())
    Clear();
  RecordingCanvas::Rectangle(left, top, right, bottom);
  box_.DirectDrawn();
}

void QtPaintBox::Recorder::Ellipse(int left, int top, int right, int bottom) {
  RecordingCanvas::Ellipse(left, top, right, bottom);
  box_.DirectDrawn();
}

void QtPaintBox::Recorder::LineTo(int x, int y) {
  RecordingCanvas::LineTo(x, y);
  box_.DirectDrawn();
}

void QtPaintBox::Recorder::TextOut(int x, int y, const std::string& text) {
  RecordingCanvas::TextOut(x, y, text);
  box_.DirectDrawn();
}

int QtPaintBox::Recorder::TextWidth(const std::string& text) {
  measure_.SetFontName(FontName());
  measure_.SetFontHeight(FontHeight());
  return measure_.TextWidth(text);
}

int QtPaintBox::Recorder::TextHeight() {
  measure_.SetFontName(FontName());
  measure_.SetFontHeight(FontHeight());
  return measure_.TextHeight();
}

void QtPaintBox::DirectDrawn() {
  update();
}

void QtPaintBox::SetAreaHeight(int height) {
  height = std::max(0, height);
  if (height == AreaHeight() && height == this->height()) return;
  pendingHeight_ = height;
  // Whichever canvas the logic holds has the new height at once.
  direct_.SetSize(AreaWidth(), AreaHeight());
  if (painter_) paintCanvas_.Attach(painter_, AreaWidth(), AreaHeight());
  // Moving widgets around inside this widget's own paint event is not allowed; the layout then
  // follows right after it.
  if (painter_) {
    QTimer::singleShot(0, this, [this] { ApplyHeight(); });
  } else {
    ApplyHeight();
  }
}

void QtPaintBox::ApplyHeight() {
  if (pendingHeight_ < 0) return;
  setFixedHeight(pendingHeight_);
  if (QLayout* layout = owner_.layout()) layout->activate();
  if (height() == pendingHeight_) pendingHeight_ = -1;
}

void QtPaintBox::Invalidate() {
  fullPaint_ = true;
  update();
}

void QtPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_ = &painter;
  paintCanvas_.Attach(&painter, AreaWidth(), AreaHeight());
  if (fullPaint_ || direct_.Records().empty()) {
    // The picture starts again; what was drawn directly goes with the old one.
    fullPaint_ = false;
    direct_.Clear();
    painter.fillRect(rect(), Qt::white);
    if (FormEvents* events = owner_.Events()) events->OnPaint(box_, paintCanvas_);
  } else {
    direct_.Replay(paintCanvas_);
    direct_.Clear();
  }
  paintCanvas_.Detach();
  painter_ = nullptr;
}

QImage QtPaintBox::Image() const {
  auto* self = const_cast<QtPaintBox*>(this);
  if (fullPaint_ || !direct_.Records().empty()) self->repaint();
  QBackingStore* store = window()->backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return QImage();
  const QImage& whole = *static_cast<QImage*>(device);
  const qreal ratio = whole.devicePixelRatio();
  const QPoint at = mapTo(window(), QPoint(0, 0)) * ratio;
  QImage part = whole.copy(QRect(at, QSize(AreaWidth(), AreaHeight()) * ratio));
  part.setDevicePixelRatio(ratio);
  return part;
}

void QtPaintBox::resizeEvent(QResizeEvent*) {
  if (pendingHeight_ == height()) pendingHeight_ = -1;
  direct_.SetSize(AreaWidth(), AreaHeight());
  fullPaint_ = true;
}

void QtPaintBox::showEvent(QShowEvent*) {
  // What the backing store held while the area was hidden is nothing to paint over.
  fullPaint_ = true;
}

void QtPaintBox::mousePressEvent(QMouseEvent* event) {
  TMouseButton button = TMouseButton::mbLeft;
  if (event->button() == Qt::RightButton) button = TMouseButton::mbRight;
  if (event->button() == Qt::MiddleButton) button = TMouseButton::mbMiddle;
  const QPoint at = event->position().toPoint();
  if (FormEvents* events = owner_.Events())
    events->OnMouseDown(box_, button, MouseShift(event->modifiers()), at.x(), at.y());
}

void QtPaintBox::contextMenuEvent(QContextMenuEvent* event) {
  owner_.PopupMenu(event->globalPos().x(), event->globalPos().y());
}

// ---- QtFormWindow ----

QtFormWindow::QtFormWindow()
    : strip_(new QtPaintBox(*this, TPaintBox::Palkit)),
      chart_(new QtPaintBox(*this, TPaintBox::Kayrat)),
      menu_(new QMenu(this)) {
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
  return (box == TPaintBox::Palkit ? strip_ : chart_)->AreaWidth();
}

int QtFormWindow::PaintBoxHeight(TPaintBox box) const {
  return (box == TPaintBox::Palkit ? strip_ : chart_)->AreaHeight();
}

Canvas& QtFormWindow::PaintBoxCanvas(TPaintBox box) {
  return PaintBox(box).DirectCanvas();
}

void QtFormWindow::SetPaintBoxHeight(TPaintBox box, int height) {
  // The chart takes whatever the strip leaves.
  if (box == TPaintBox::Palkit) strip_->SetAreaHeight(height);
}

void QtFormWindow::ApplyHint(TPaintBox box) {
  const QString text = showHint_ ? FromUtf8(hints_[Index(box)]) : QString();
  PaintBox(box).setToolTip(text);
  PaintBox(box).setStatusTip(text);
}

void QtFormWindow::SetHint(TPaintBox box, const std::string& hint) {
  hints_[Index(box)] = hint;
  ApplyHint(box);
}

std::string QtFormWindow::Hint(TPaintBox box) const {
  return hints_[Index(box)];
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
  timer_.start(std::max(0, ms));
}

void QtFormWindow::DefineMenu(const std::vector<TMenuItemDef>& items) {
  menu_->clear();
  actions_.clear();
  std::set<std::string> parents;
  for (const TMenuItemDef& item : items) {
    if (!item.Parent.empty()) parents.insert(item.Parent);
  }
  std::map<std::string, QMenu*> submenus;
  for (const TMenuItemDef& item : items) {
    QMenu* into = menu_;
    if (!item.Parent.empty()) {
      auto found = submenus.find(item.Parent);
      if (found != submenus.end()) into = found->second;
    }
    if (item.Caption == "-") {
      actions_[item.Name] = into->addSeparator();
      continue;
    }
    if (parents.count(item.Name)) {
      QMenu* submenu = into->addMenu(FromUtf8(item.Caption));
      submenu->setToolTipsVisible(true);
      submenus[item.Name] = submenu;
      actions_[item.Name] = submenu->menuAction();
      continue;
    }
    // The shortcut is only shown, after a tab; an action shortcut would make the key act twice.
    QString text = FromUtf8(item.Caption);
    const std::string label = ShortCutToText(item.ShortCut);
    if (!label.empty()) text += QLatin1Char('\t') + FromUtf8(label);
    QAction* action = into->addAction(text);
    action->setToolTip(FromUtf8(item.Hint));
    action->setStatusTip(FromUtf8(item.Hint));
    const std::string name = item.Name;
    // Queued, so the command runs after the menu has closed.
    QObject::connect(
        action, &QAction::triggered, this,
        [this, name] {
          if (events_) events_->OnMenuClick(name);
        },
        Qt::QueuedConnection);
    actions_[item.Name] = action;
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
  if (events_) events_->OnMenuPopup();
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

void QtFormWindow::keyPressEvent(QKeyEvent* event) {
  uint16_t key = 0;
  if (!TranslateKey(event->key(), event->modifiers(), key)) {
    QWidget::keyPressEvent(event);
    return;
  }
  const TShiftState shift = TranslateModifiers(event->modifiers());
  if (events_) events_->OnKeyDown(key, shift);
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
  event->accept();
}

// ---- Message box, pump and shutdown query ----

int PlatformMessageBox(const std::string& caption, const std::string& message, int flags) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(FromUtf8(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(FromUtf8(message));
  switch (flags & 0xF0) {
    case 16:
      box.setIcon(QMessageBox::Critical);
      break;
    case kMbIconQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case 48:
      box.setIcon(QMessageBox::Warning);
      break;
    case 64:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  const std::vector<ButtonCode> buttons = ButtonsOf(flags);
  QMessageBox::StandardButtons set;
  for (const ButtonCode& b : buttons) set |= b.button;
  box.setStandardButtons(set);
  const std::size_t defaultIndex = static_cast<std::size_t>((flags >> 8) & 0x0F);
  box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].button);
  // Esc (and the close button) report Cancel where there is one, OK in a box with OK alone.
  int escapeCode = 0;
  for (const ButtonCode& b : buttons) {
    if (b.code == kIdCancel || (buttons.size() == 1 && b.code == kIdOk)) {
      box.setEscapeButton(b.button);
      escapeCode = b.code;
    }
  }
  box.exec();
  const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
  for (const ButtonCode& b : buttons) {
    if (b.button == clicked) return b.code;
  }
  return escapeCode != 0 ? escapeCode : kIdCancel;
}

bool ApplicationClosing() {
  return mainWindow != nullptr && mainWindow->ClosedForGood();
}

void PumpMessages(int maxWaitMs) {
  // The timer's event ends the wait if nothing else arrives sooner.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(std::max(0, maxWaitMs));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
