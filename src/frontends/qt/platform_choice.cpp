/*
 * Picks Qt's platform through QT_QPA_PLATFORM and handles what Qt says while a PlatformStartGuard
 * lives. ChooseQtPlatform has to run before the QApplication is built, since Qt reads the variable
 * then; it returns an exit status when no display can be used, or nothing to go on. The guard
 * holds Qt's messages back and prints them as it goes, unless a fatal one ends the process first.
 */
#include "frontends/qt/platform_choice.hpp"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace jacassine::platform::qt {
namespace {

// An empty variable counts as unset.
bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// "DISPLAY=:0, WAYLAND_DISPLAY non d\u00e9fini": where the program looked for a display, after
// the platform Qt was asked for, if any.
std::string DisplayVariables() {
  std::string text;
  if (IsSet("QT_QPA_PLATFORM"))
    text = std::string("QT_QPA_PLATFORM=") + std::getenv("QT_QPA_PLATFORM") + ", ";
  text += IsSet("DISPLAY") ? std::string("DISPLAY=") + std::getenv("DISPLAY")
                           : std::string("DISPLAY non d\u00e9fini");
  text += IsSet("WAYLAND_DISPLAY")
              ? std::string(", WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY")
              : std::string(", WAYLAND_DISPLAY non d\u00e9fini");
  return text;
}

QtMessageHandler previous_handler = nullptr;
std::vector<QString>& HeldMessages() {
  static std::vector<QString> held;
  return held;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt aborts once a handler returns from a fatal message, so the process ends here with one line
  // and status 1. The messages held so far are not printed.
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "jacassine: impossible d'ouvrir l'\u00e9cran (%s)\n",
                 DisplayVariables().c_str());
    std::_Exit(1);
  }
  // Formatted now, as the type and context are not kept.
  HeldMessages().push_back(qFormatLogMessage(type, context, message));
}

}  // namespace

std::optional<int> ChooseQtPlatform(bool hosted) {
  if (hosted) {
    if (!IsSet("DISPLAY")) {
      std::fputs(
          "jacassine: pas d'\u00e9cran X (DISPLAY n'est pas d\u00e9fini) : le mode "
          "h\u00e9berg\u00e9 "
          "dessine dans une fen\u00eatre X\n",
          stderr);
      return 1;
    }
    // Replaces even a value the user has set, because the hosted mode draws into an X window.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return std::nullopt;
  }
  // QT_QPA_PLATFORM alone is enough to go on: it may name a platform that needs no display, such
  // as offscreen.
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM")) {
    std::fputs("jacassine: pas d'\u00e9cran (ni DISPLAY ni WAYLAND_DISPLAY n'est d\u00e9fini)\n",
               stderr);
    return 1;
  }
  // Qt falls back to the next platform of the list when one cannot start.
  if (IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "wayland;xcb", 1);
  // With DISPLAY alone, or a platform the user chose, the environment stays as it was.
  return std::nullopt;
}

PlatformStartGuard::PlatformStartGuard() { previous_handler = qInstallMessageHandler(HoldMessage); }

PlatformStartGuard::~PlatformStartGuard() {
  // Put back before the held messages are printed, so that later ones take their usual way.
  qInstallMessageHandler(previous_handler);
  for (const QString& message : HeldMessages())
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  HeldMessages().clear();
}

// A prefix, since Qt also has names such as "wayland-egl".
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace jacassine::platform::qt
