#include "QtTrayHost.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QSystemTrayIcon>
#include <algorithm>
#include <utility>

#include "QtCanvas.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The sides at which trays show their icons (panels of 16 to 48 pixels, HiDPI doubled): each gets
// a picture of its own, so no tray scales one.
constexpr int kTraySizes[] = {16, 20, 22, 24, 32, 40, 48, 64};
// Qt's tooltips and the StatusNotifierItem's are not cut; this keeps one readable.
constexpr std::size_t kMaxTip = 255;

// The logic's picture at size × size pixels: an empty image without a painter.
QImage PaintedPicture(const TrayIconPainter& paint, int size) {
  if (!paint || size <= 0) return QImage();
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QtImageCanvas canvas(image, [] {});
  paint(canvas, size);
  return image;
}

// The icon as Qt asks for it: the logic's picture drawn at the very size the area paints or asks
// for, when it asks. So each size is sharp (the picture of that size, never another one scaled),
// a tray that gives the icon a slot of its own size gets that, and nothing is drawn while no area
// shows the icon.
class PaintedIconEngine : public QIconEngine {
 public:
  explicit PaintedIconEngine(TrayIconPainter paint) : paint_(std::move(paint)) {}

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return QSize(side, side);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const int side = std::min(rect.width(), rect.height());
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QImage picture = PaintedPicture(paint_, qRound(side * ratio));
    if (picture.isNull()) return;
    picture.setDevicePixelRatio(ratio);
    const QPoint corner(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter->drawImage(QRect(corner, QSize(side, side)), picture);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(PaintedPicture(paint_, std::min(size.width(), size.height())));
  }
  // What a tray that takes pictures of fixed sizes (a StatusNotifierItem) is given.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : kTraySizes) sizes.append(QSize(side, side));
    return sizes;
  }
  QIconEngine* clone() const override { return new PaintedIconEngine(paint_); }

 private:
  TrayIconPainter paint_;
};

}  // namespace

QtTrayHost::QtTrayHost(QMenu& menu) : menu_(menu) {}

QtTrayHost::~QtTrayHost() {
  if (icon_) icon_->hide();
}

bool QtTrayHost::Available() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

int QtTrayHost::IconSize() const {
  if (icon_ && icon_->isVisible()) {
    const QRect slot = icon_->geometry();
    const int side = std::min(slot.width(), slot.height());
    if (side > 0) return side;
  }
  return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
}

std::size_t QtTrayHost::MaxTipLength() const {
  return kMaxTip;
}

QImage QtTrayHost::Picture(int size) const {
  return PaintedPicture(paint_, size);
}

void QtTrayHost::ShowIcon(const TrayIconPainter& paint, const std::string& tip) {
  paint_ = paint;
  tip_ = tip;
  wanted_ = true;
  // On X the icon is shown also without an area, which shows nothing and says nothing: Qt puts it
  // into an area that appears later by itself, so nothing here needs to look for one. Elsewhere Qt
  // has no such watch (and warns of it); the logic hands the icon again when Available() turns.
  if (Available() || QGuiApplication::platformName() == QLatin1String("xcb")) Render();
}

void QtTrayHost::Render() {
  if (!icon_) {
    icon_ = std::make_unique<QSystemTrayIcon>();
    icon_->setContextMenu(&menu_);
    // The right click opens the context menu by itself (its aboutToShow sets the check marks).
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       if (reason == QSystemTrayIcon::Trigger && events_) events_->OnTrayClick();
                     });
  }
  icon_->setIcon(QIcon(new PaintedIconEngine(paint_)));
  icon_->setToolTip(FromUtf8(tip_));
  icon_->show();
}

void QtTrayHost::RemoveIcon() {
  wanted_ = false;
  if (icon_) icon_->hide();
}

void QtTrayHost::Notify(const std::string& title, const std::string& text) {
  if (!wanted_ || !icon_ || !icon_->isVisible() || !Available()) return;
  icon_->showMessage(FromUtf8(title), FromUtf8(text), QSystemTrayIcon::Information);
}
