// The notification-area icon of the Qt window: a QSystemTrayIcon (StatusNotifierItem where the
// desktop has a watcher, XEmbed on plain X), visible only where the desktop has an area
// (QSystemTrayIcon::isSystemTrayAvailable), and put into one by Qt itself once it appears on X.
// Its picture is drawn by the logic on a canvas at the very size the area asks for, when it asks;
// its context menu is the window's popup menu; its notices are the tray's messages.
#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "TrayHost.h"

class QMenu;
class QSystemTrayIcon;

class QtTrayHost : public TrayHost {
 public:
  // The icon of the window whose popup menu is menu; menu must outlive the host. The application
  // must exist. No icon exists before ShowIcon.
  explicit QtTrayHost(QMenu& menu);
  ~QtTrayHost() override;

  void SetEvents(TrayEvents* events) override { events_ = events; }
  bool Available() const override;
  int IconSize() const override;
  std::size_t MaxTipLength() const override;
  void ShowIcon(const TrayIconPainter& paint, const std::string& tip) override;
  void RemoveIcon() override;
  bool IconShown() const override { return wanted_; }
  void Notify(const std::string& title, const std::string& text) override;

  // The Qt icon while one exists (shown or hidden), for tests; nullptr before.
  QSystemTrayIcon* Icon() const { return icon_.get(); }
  // The picture as the logic draws it at size × size pixels: an empty image without a painter.
  QImage Picture(int size) const;

 private:
  // Makes the icon when there is none, gives it its pictures (the common tray sizes and IconSize())
  // and its tooltip, and shows it.
  void Render();

  QMenu& menu_;
  TrayEvents* events_ = nullptr;
  std::unique_ptr<QSystemTrayIcon> icon_;
  TrayIconPainter paint_;
  std::string tip_;
  bool wanted_ = false;
};
