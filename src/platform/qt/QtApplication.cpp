// The Qt application of the program: whether a display is there, the start-up and message loop of
// the main window, and the services beside the window (message box, message pump, closing state).
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FormApplication.h"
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

// The program's window icon: every picture the program carries under the resource folder ":/icons"
// (one per size); empty when it carries none.
QIcon ProgramIcon() {
  QIcon icon;
  const QDir folder(QStringLiteral(":/icons"));
  for (const QString& name : folder.entryList(QDir::Files)) icon.addFile(folder.filePath(name));
  return icon;
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A button of the platform's message box with the code it reports.
struct ButtonCode {
  QMessageBox::StandardButton button;
  int code;
};

// The buttons that the low four flag bits ask for.
std::vector<ButtonCode> ButtonsOf(int flags) {
  switch (flags & kMbButtonsMask) {
    case kMbOkCancel:
      return {{QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}};
    case kMbAbortRetryIgnore:
      return {
          {QMessageBox::Abort, kIdAbort}, {QMessageBox::Retry, kIdRetry}, {QMessageBox::Ignore, kIdIgnore}};
    case kMbYesNoCancel:
      return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}, {QMessageBox::Cancel, kIdCancel}};
    case kMbYesNo:
      return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}};
    case kMbRetryCancel:
      return {{QMessageBox::Retry, kIdRetry}, {QMessageBox::Cancel, kIdCancel}};
    default:
      return {{QMessageBox::Ok, kIdOk}};
  }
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
  QGuiApplication::setDesktopFileName(QString::fromStdString(applicationName).toLower());
  QApplication::setWindowIcon(ProgramIcon());
  // The loop ends when the main window closes, not when the last window shown does: the window may
  // be hidden behind its notification-area icon while a message box opened from the icon's menu
  // closes.
  QApplication::setQuitOnLastWindowClosed(false);

  QtFormWindow window;
  window.SetOnClosed([] { QCoreApplication::exit(0); });
  std::unique_ptr<FormEvents> form = createForm(window);
  window.SetEvents(form.get());
  StartForm(*form, window);
  // Ended from outside, the window closes as an allowed close does, without a question: a message
  // box open at the time is dismissed (its answer no longer matters), then the window closes and
  // the loop ends, and OnDestroy below saves what the window keeps.
  const auto endFromOutside = [&window] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget != &window && widget->isVisible()) widget->close();
    }
    window.close();
    QCoreApplication::exit(0);
  };
  // A later start of the same settings file brings this window to the front instead; a request to
  // close (orvanti --close) ends it as from outside.
  const QtWindowDoor door(doorAddress, window, endFromOutside);
  const QtEndRequests endRequests(endFromOutside);
  const int status = QApplication::exec();
  form->OnDestroy();
  window.SetEvents(nullptr);
  return status;
}

// ---- Message box, pump and shutdown query ----

int PlatformMessageBox(const std::string& caption, const std::string& message, int flags) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(FromUtf8(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(FromUtf8(message));
  switch (flags & kMbIconMask) {
    case kMbIconError:
      box.setIcon(QMessageBox::Critical);
      break;
    case kMbIconQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case kMbIconWarning:
      box.setIcon(QMessageBox::Warning);
      break;
    case kMbIconInformation:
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
  const std::size_t defaultIndex =
      static_cast<std::size_t>((flags >> kMbDefaultButtonShift) & kMbDefaultButtonMask);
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
  return QtFormWindow::Main() != nullptr && QtFormWindow::Main()->ClosedForGood();
}

void PumpMessages(int maxWaitMs) {
  // The timer's event ends the wait if nothing else arrives sooner.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(std::max(0, maxWaitMs));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
