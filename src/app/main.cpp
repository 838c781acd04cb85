// vortema: the window program.
#include <QApplication>
#include <QIcon>

#include "app/MainWindow.hpp"
#include "app/Translation.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vortema"));
  QApplication::setDesktopFileName(QStringLiteral("vortema"));
  QIcon icon;
  for (const char* size : {"48", "128", "256"}) {
    icon.addFile(QStringLiteral(":/vortema/icon-%1.png").arg(QLatin1String(size)));
  }
  QApplication::setWindowIcon(icon);
  vortema::app::InstallItalianTranslation(app);

  vortema::app::MainWindow window;
  QObject::connect(&window, &vortema::app::MainWindow::QuitConfirmed, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  window.Start();
  app.exec();
  return 0;
}
