// vortema: the window program.
#include <QApplication>
#include <QIcon>

#include "app/MainWindow.hpp"
#include "app/Translation.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vortema"));
  QApplication::setDesktopFileName(QStringLiteral("vortema"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vortema/vortema.png")));
  vortema::app::InstallItalianTranslation(app);

  vortema::app::MainWindow window;
  QObject::connect(&window, &vortema::app::MainWindow::QuitConfirmed, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  window.Start();
  app.exec();
  return 0;
}
