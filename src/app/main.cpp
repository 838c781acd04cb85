// vortema: the window program.
#include <QApplication>
#include <QFile>
#include <QIcon>

#include "VortemaVersion.hpp"
#include "app/CommandLine.hpp"
#include "app/MainWindow.hpp"
#include "app/Translation.hpp"
#include "platform/FileSizeSignal.hpp"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void SetProgramNames() {
  QCoreApplication::setApplicationName(QStringLiteral("vortema"));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(vortema::kVersion));
}

}  // namespace

int main(int argc, char** argv) {
  using vortema::app::CommandLine;
  vortema::platform::IgnoreFileSizeSignal();  // a file too large fails its write, cleanly

  // --help and --version need no display: they are answered before the window system is opened.
  const CommandLine early = vortema::app::ParseCommandLine(ArgumentsOf(argc, argv));
  if (early.action == CommandLine::Action::ShowHelp ||
      early.action == CommandLine::Action::ShowVersion) {
    QCoreApplication core(argc, argv);  // names the program in the help's usage line
    SetProgramNames();
    return vortema::app::AnswerCommandLine(
        vortema::app::ParseCommandLine(QCoreApplication::arguments()));
  }

  QApplication app(argc, argv);
  SetProgramNames();
  // Qt's own options (-platform, -style, ...) are gone from the arguments now.
  const CommandLine line = vortema::app::ParseCommandLine(QCoreApplication::arguments());
  if (line.action != CommandLine::Action::Run) return vortema::app::AnswerCommandLine(line);

  // The desktop finds the .desktop entry, and with it the icon, by this name.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(vortema::kApplicationId));
  QIcon icon;
  for (const char* size : {"48", "128", "256"}) {
    icon.addFile(QStringLiteral(":/vortema/icon-%1.png").arg(QLatin1String(size)));
  }
  QApplication::setWindowIcon(icon);
  vortema::app::InstallItalianTranslation(app);

  vortema::app::MainWindow window(line.settingsPath.isEmpty()
                                      ? std::string(vortema::settings::kSettingsFileName)
                                      : QFile::encodeName(line.settingsPath).toStdString());
  QObject::connect(&window, &vortema::app::MainWindow::QuitConfirmed, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  if (!window.Start()) return 0;  // closed while it was starting
  app.exec();
  return 0;
}
