// The Linux saver: start-up over the Qt platform.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "frontends/qt/idle/idle_watcher.hpp"
#include "frontends/qt/platform_choice.hpp"
#include "frontends/qt/qt_platform.hpp"
#include "idle/idle_setting.hpp"
#include "startup/startup.hpp"

int main(int argc, char** argv) {
  // QApplication takes the options it knows out of argv; the command line is read as it was given.
  const std::vector<std::string> arguments = jacassine::startup::ArgumentsFromArgv(argc, argv);
  // The idle watcher has no window: it starts the saver as a child when the session is idle.
  if (jacassine::idle::IsIdleCommand(arguments))
    return jacassine::platform::qt::idle::RunIdleWatcher(argc, argv, arguments);
  // A screen saver daemon or a locker names the window its module draws into.
  std::optional<std::string_view> host_window;
  if (const char* variable = std::getenv("XSCREENSAVER_WINDOW")) host_window = variable;
  const bool hosted = jacassine::startup::ChooseStartMode(arguments, host_window) ==
                      jacassine::startup::Mode::kHosted;
  if (const auto status = jacassine::platform::qt::ChooseQtPlatform(hosted)) return *status;
  QApplication application(argc, argv);
  // The program speaks French; Qt's own dialogs (the colour chooser) too, when Qt's French
  // translation is installed.
  QTranslator qt_french;
  if (qt_french.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_french);
  }
  jacassine::platform::qt::QtPlatform platform;
  return jacassine::startup::RunStartup(platform, arguments, host_window);
}
