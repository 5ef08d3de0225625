#include "QtTrayHost.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QSystemTrayIcon>
#include <algorithm>
#include <vector>

#include "QtCanvas.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The sides at which trays show their icons (panels of 16 to 48 pixels, HiDPI doubled): each gets
// a picture of its own, so no tray scales one.
constexpr int kTraySizes[] = {16, 20, 22, 24, 32, 40, 48, 64};
// How often, while the icon is wanted, the host looks for an area that has appeared, or for a new
// size of the icon's slot in it: Qt tells neither.
constexpr int kWatchMs = 1000;
// Qt's tooltips and the StatusNotifierItem's are not cut; this keeps one readable.
constexpr std::size_t kMaxTip = 255;

}  // namespace

QtTrayHost::QtTrayHost(QMenu& menu) : menu_(menu) {
  watch_.setInterval(kWatchMs);
  QObject::connect(&watch_, &QTimer::timeout, [this] {
    if (!wanted_) return;
    if (!icon_ || !icon_->isVisible()) {
      if (Available()) Render();
    } else if (IconSize() != renderedSize_) {
      Render();
    }
  });
}

QtTrayHost::~QtTrayHost() {
  watch_.stop();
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
  if (!paint_ || size <= 0) return QImage();
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QtImageCanvas canvas(image, [] {});
  paint_(canvas, size);
  return image;
}

void QtTrayHost::ShowIcon(const TrayIconPainter& paint, const std::string& tip) {
  paint_ = paint;
  tip_ = tip;
  wanted_ = true;
  watch_.start();
  // Without an area nothing is made and nothing said; the watch looks again.
  if (Available()) Render();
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
  std::vector<int> sizes(std::begin(kTraySizes), std::end(kTraySizes));
  const int slot = IconSize();
  if (std::find(sizes.begin(), sizes.end(), slot) == sizes.end()) sizes.push_back(slot);
  QIcon icon;
  for (int size : sizes) icon.addPixmap(QPixmap::fromImage(Picture(size)));
  icon_->setIcon(icon);
  icon_->setToolTip(FromUtf8(tip_));
  icon_->show();
  renderedSize_ = IconSize();
}

void QtTrayHost::RemoveIcon() {
  wanted_ = false;
  watch_.stop();
  if (icon_) icon_->hide();
}

void QtTrayHost::Notify(const std::string& title, const std::string& text) {
  if (!wanted_ || !icon_ || !icon_->isVisible()) return;
  icon_->showMessage(FromUtf8(title), FromUtf8(text), QSystemTrayIcon::Information);
}
