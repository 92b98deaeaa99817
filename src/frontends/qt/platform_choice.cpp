#include "frontends/qt/platform_choice.hpp"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace jacassine::platform::qt {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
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
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return std::nullopt;
  }
  // Qt falls back to the next platform of the list when one cannot start.
  if (IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "wayland;xcb", 1);
  return std::nullopt;
}

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace jacassine::platform::qt
