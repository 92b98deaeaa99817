#include "frontends/qt/qt_platform.hpp"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QWindow>

#include <cstdio>

#include "frontends/qt/colors.hpp"
#include "frontends/qt/cover_window.hpp"
#include "frontends/qt/dialog_window.hpp"
#include "frontends/qt/hosted_window.hpp"
#include "frontends/qt/input_translation.hpp"
#include "frontends/qt/platform_choice.hpp"
#include "frontends/qt/recall_channel.hpp"
#include "frontends/qt/saver_window.hpp"
#include "frontends/qt/text.hpp"

namespace jacassine::platform::qt {

QtPlatform::QtPlatform() {
  // The loop ends when the main window closes, not when the last visible window goes.
  QApplication::setQuitOnLastWindowClosed(false);
}

// As bytes in the file system's encoding, since the core opens the files named from it.
std::string QtPlatform::ExecutablePath() {
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

bool QtPlatform::RecallRunningSaver() { return SendRecall(); }

std::unique_ptr<SaverWindow> QtPlatform::CreateSaverWindow(SaverEvents& events, WindowRole role) {
  return std::make_unique<QtSaverWindow>(events, loop_, role);
}

std::unique_ptr<DialogWindow> QtPlatform::CreateDialogWindow(DialogEvents& events,
                                                             WindowRole role) {
  return std::make_unique<QtDialogWindow>(events, loop_, role);
}

std::unique_ptr<HostedWindow> QtPlatform::CreateHostedWindow(HostedEvents& events,
                                                             const HostWindow& host,
                                                             WindowRole role) {
  auto window = QtHostedWindow::Create(events, host, [this] { loop_.Quit(); });
  if (window && role == WindowRole::kMain) hosted_ = window.get();
  return window;
}

// The host shows it; it takes no focus and feeds no filter.
void QtPlatform::RunHostedLoop() {
  hosted_->show();
  if (loop_.QuitRequested()) return;
  loop_.SetRunning(true);
  QApplication::exec();
  loop_.SetRunning(false);
}

void QtPlatform::RunLoop(InputSink& sink) {
  if (!hosted_.isNull()) {
    RunHostedLoop();
    return;
  }
  QWidget* main = loop_.MainWindow();
  // Closed before it showed (another saver has the display): nothing shows.
  if (main == nullptr || loop_.QuitRequested()) return;
  const bool wayland = OnWayland();
  InputFeeder feeder(sink, wayland);
  qApp->installEventFilter(&feeder);
  main->show();
  // A Wayland client can neither raise a window nor take the focus.
  if (!wayland) {
    main->raise();
    main->activateWindow();
  }
  if (!loop_.QuitRequested()) {
    loop_.SetRunning(true);
    QApplication::exec();
    loop_.SetRunning(false);
  }
  qApp->removeEventFilter(&feeder);
}

void QtPlatform::ShowErrorBox(std::string_view caption, std::string_view text) {
  // Owned by the window in front, so it shows above an always-on-top saver.
  QWidget* owner = QApplication::activeWindow();
  if (owner == nullptr && loop_.MainWindow() != nullptr && loop_.MainWindow()->isVisible()) {
    owner = loop_.MainWindow();
  }
  QMessageBox box(QMessageBox::Critical, FromCp1252(caption), FromCp1252(text), QMessageBox::Ok,
                  owner);
  box.setTextFormat(Qt::PlainText);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

std::int32_t QtPlatform::SystemColor(int index) { return qt::SystemColor(index); }

}  // namespace jacassine::platform::qt

namespace jacassine::platform::qt {

std::vector<Monitor> QtPlatform::Monitors() { return ListMonitors(); }

std::unique_ptr<CoverWindow> QtPlatform::CreateCoverWindow(const Monitor& monitor) {
  return std::make_unique<QtCoverWindow>(monitor);
}

void QtPlatform::WatchMonitors(MonitorEvents* events) { monitor_watch_.Watch(events); }

bool QtPlatform::WriteError(std::string_view line) {
  const QByteArray text = FromCp1252(line).toLocal8Bit();
  std::fprintf(stderr, "%s\n", text.constData());
  std::fflush(stderr);
  return true;
}

}  // namespace jacassine::platform::qt
