#include <QApplication>
#include <QIcon>
#include <cstdlib>

#include "../FormApplication.h"
#include "QtEndRequests.h"
#include "QtFormWindow.h"
#include "QtWindowDoor.h"

namespace {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// One entry of QT_QPA_PLATFORM, without its options ("xcb:option=..." is "xcb").
bool PluginUsable(std::string plugin) {
  plugin = plugin.substr(0, plugin.find(':'));
  if (plugin == "xcb") return EnvironmentSet("DISPLAY");
  if (plugin.rfind("wayland", 0) == 0) return EnvironmentSet("WAYLAND_DISPLAY");
  return !plugin.empty();
}

}  // namespace

bool DisplayAvailable() {
#if defined(_WIN32) || defined(__APPLE__)
  return true;
#else
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') {
    // A list such as "wayland;xcb" is tried in order by Qt; one usable entry is enough.
    std::string list(platform);
    std::string::size_type start = 0;
    for (;;) {
      const std::string::size_type end = list.find(';', start);
      if (PluginUsable(list.substr(start, end - start))) return true;
      if (end == std::string::npos) return false;
      start = end + 1;
    }
  }
  return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
#endif
}

int RunForm(int argc, char** argv, const std::string& applicationName, const std::string& doorAddress,
            const FormFactory& createForm) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(applicationName));
  // Lets the desktop match the window with the installed desktop entry and its icon.
  const QString id = QString::fromStdString(applicationName).toLower();
  QGuiApplication::setDesktopFileName(id);
  QApplication::setWindowIcon(QIcon::fromTheme(id));
  QApplication::setQuitOnLastWindowClosed(true);

  QtFormWindow window;
  std::unique_ptr<FormEvents> form = createForm(window);
  window.SetEvents(form.get());
  form->OnCreate();
  window.show();
  form->OnShow();
  // Ended from outside, the window closes as an allowed close does, without a question: a message
  // box open at the time is dismissed (its answer no longer matters), then the window closes and
  // the loop ends, and OnDestroy below saves what the window keeps.
  // A later start of the same settings file brings this window to the front instead.
  const QtWindowDoor door(doorAddress, window);
  const QtEndRequests endRequests([&window] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget != &window && widget->isVisible()) widget->close();
    }
    window.close();
    QCoreApplication::exit(0);
  });
  const int status = QApplication::exec();
  form->OnDestroy();
  window.SetEvents(nullptr);
  return status;
}
