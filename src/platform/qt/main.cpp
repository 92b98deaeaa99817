// The Linux saver: start-up over the Qt platform.
#include <QApplication>
#include <vector>

#include "app/startup.hpp"
#include "platform/qt/qt_platform.hpp"

int main(int argc, char** argv) {
  // QApplication takes the options it knows out of argv; the command line is read as it was given.
  const std::vector<std::string> arguments = jacassine::app::ArgumentsFromArgv(argc, argv);
  QApplication application(argc, argv);
  jacassine::platform::qt::QtPlatform platform;
  return jacassine::app::RunStartup(platform, arguments);
}
