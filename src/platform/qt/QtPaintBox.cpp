#include "QtPaintBox.h"

#include <QContextMenuEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>

#include "QtFormWindow.h"
#include "QtKeys.h"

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

bool QtPaintBox::Recorder::Discarded() {
  // The paint to come draws the whole picture anew and drops the list; keeping the calls until
  // then is work for nothing (and what they set stays no longer than a picture).
  if (!box_.fullPaint_) return false;
  Clear();
  box_.DirectDrawn();
  return true;
}

void QtPaintBox::Recorder::Rectangle(int left, int top, int right, int bottom) {
  if (Discarded()) return;
  // A rectangle over the whole area hides everything drawn before it: the list stays as short as
  // one picture, however long the window waits unseen.
  if (std::min(left, right) <= 0 && std::min(top, bottom) <= 0 && std::max(left, right) >= Width() &&
      std::max(top, bottom) >= Height())
    Clear();
  RecordingCanvas::Rectangle(left, top, right, bottom);
  box_.DirectDrawn();
}

void QtPaintBox::Recorder::Ellipse(int left, int top, int right, int bottom) {
  if (Discarded()) return;
  RecordingCanvas::Ellipse(left, top, right, bottom);
  box_.DirectDrawn();
}

void QtPaintBox::Recorder::LineTo(int x, int y) {
  if (Discarded()) return;
  RecordingCanvas::LineTo(x, y);
  box_.DirectDrawn();
}

void QtPaintBox::Recorder::TextOut(int x, int y, const std::string& text) {
  if (Discarded()) return;
  RecordingCanvas::TextOut(x, y, text);
  box_.DirectDrawn();
}

void QtPaintBox::DirectDrawn() {
  if (paintAsked_) return;
  paintAsked_ = true;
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
  paintAsked_ = false;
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

void QtPaintBox::resizeEvent(QResizeEvent*) {
  if (pendingHeight_ == height()) pendingHeight_ = -1;
  direct_.SetSize(AreaWidth(), AreaHeight());
  fullPaint_ = true;
}

void QtPaintBox::showEvent(QShowEvent*) {
  // What the backing store held while the area was hidden is nothing to paint over.
  fullPaint_ = true;
  paintAsked_ = false;
}

void QtPaintBox::mousePressEvent(QMouseEvent* event) {
  TMouseButton button = TMouseButton::mbLeft;
  if (event->button() == Qt::RightButton) button = TMouseButton::mbRight;
  if (event->button() == Qt::MiddleButton) button = TMouseButton::mbMiddle;
  const QPoint at = event->position().toPoint();
  if (FormEvents* events = owner_.Events())
    events->OnMouseDown(box_, button, TranslateModifiers(event->modifiers()), at.x(), at.y());
}

void QtPaintBox::contextMenuEvent(QContextMenuEvent* event) {
  owner_.PopupMenu(event->globalPos().x(), event->globalPos().y());
}
