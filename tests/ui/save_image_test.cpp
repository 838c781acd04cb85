#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "app/ImageSaver.hpp"
#include "app/MenuTable.hpp"
#include "app/Translation.hpp"
#include "ui/CommandPanel.hpp"
#include "ui/DataEntryPanel.hpp"
#include "ui/ValuesPanel.hpp"

using namespace vortema;
using app::ImageSaver;
using testing::WindowRig;

namespace {

constexpr int kTetraspirale = 103;
constexpr int kWait = testing::kRunCeilingMs;  // a figure looks at its buttons every 200 ms

std::vector<std::uint32_t> Snapshot(canvas::Canvas& c) {
  const platform::Surface& s = c.Pixels();
  std::lock_guard lock(s.Mutex());
  return std::vector<std::uint32_t>(s.Data(), s.Data() + std::size_t(s.Width()) * s.Height());
}

std::vector<std::uint32_t> PixelsOf(const QImage& file) {
  const QImage image = file.convertToFormat(QImage::Format_RGB32);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    pixels.insert(pixels.end(), row, row + image.width());
  }
  return pixels;
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The save dialog as the test answers it: the file chosen, and what it was offered.
struct Answer {
  explicit Answer(QString chosen, ImageSaver::Format type = ImageSaver::Format::Png)
      : path(std::move(chosen)), format(type) {}

  QString path;
  ImageSaver::Format format;
  std::function<void()> whileOpen;  // what happens while the user looks at the dialog
  int asked = 0;
  QString folder;

  void Install(app::MainWindow& w) {
    w.Images().SetDialog([this](QWidget*, const QString& offered) {
      ++asked;
      folder = offered;
      if (whileOpen) whileOpen();
      return std::optional<ImageSaver::Target>(ImageSaver::Target{path, format});
    });
  }
};

// The key, in the main window as the user has it in front (a tool panel that took the focus has
// given it back when it hid).
bool PressCtrlS(app::MainWindow& w) {
  w.activateWindow();
  if (!QTest::qWaitForWindowActive(&w)) return false;
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
  return true;
}

int StepLines(app::MainWindow& w) {
  int lines = 0;
  for (int i = 0; i < w.Values().List()->count(); ++i) {
    if (w.Values().List()->item(i)->text().startsWith(QStringLiteral("TT:"))) ++lines;
  }
  return lines;
}

// Presses `button` once the figure waits for its buttons, in its data entry or between single
// steps (a press that comes before is forgotten), then waits until `done` holds.
bool PressWhenWaiting(app::MainWindow& w, QWidget* button, const std::function<bool()>& done) {
  const bool waiting = QTest::qWaitFor(
      [&] {
        const app::QtHost* host = w.FigureHost();
        const auto sleep = host != nullptr ? host->Sleeping() : std::nullopt;
        return sleep == engine::SleepReason::EntryPoll || sleep == engine::SleepReason::StepPoll;
      },
      kWait);
  if (!waiting) return false;
  testing::Click(button);
  return QTest::qWaitFor(done, kWait);
}

// Avanti until Tetraspirale has drawn its next step whole: its line is logged after its circles,
// and then it waits for the next command.
bool NextStep(app::MainWindow& w) {
  const int before = StepLines(w);
  return PressWhenWaiting(w, w.Commands().Button(engine::CommandButton::Forward),
                          [&] { return StepLines(w) > before; });
}

bool StopRun(app::MainWindow& w) {
  return PressWhenWaiting(w, w.Commands().Button(engine::CommandButton::Stop),
                          [&] { return w.State().FigureBusy == 0; });
}

}  // namespace

class SaveImageTest : public QObject {
  Q_OBJECT

  // Chooses Tetraspirale and waits until its data entry waits for the buttons.
  static bool StartTetraspirale(app::MainWindow& w) {
    w.Action(kTetraspirale)->trigger();
    return QTest::qWaitFor([&] { return w.State().EntryActive && w.DataEntry().isVisible(); },
                           kWait);
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY2(app::InstallItalianTranslation(*qApp), "qt6-translations-l10n"); }

  void TheEntryLeadsTheFileMenuWithItsShortcut() {
    WindowRig rig;
    QMenu* file = testing::MenuByTitle(*rig.window, "&File");
    const QList<QAction*> actions = file->actions();
    QVERIFY(actions.size() >= 3);
    QCOMPARE(actions[0]->text(), QStringLiteral("&Salva immagine..."));
    QCOMPARE(actions[0]->data().toInt(), app::command::kSalvaImmagine);
    QCOMPARE(actions[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(actions[0]->isEnabled());
    QVERIFY(actions[1]->isSeparator());
    // The entries that were there keep their texts, ids, order and states.
    QStringList rest;
    for (qsizetype i = 2; i < actions.size(); ++i) {
      QAction* a = actions[i];
      rest << (a->isSeparator() ? QStringLiteral("-")
                                : QString::number(a->data().toInt()) + " " + a->text() +
                                      (a->isEnabled() ? "" : " (grey)"));
    }
    QCOMPARE(rest, (QStringList{"182 S&tampa (grey)", "181 Se&tup Pagina (grey)",
                                "180 Set&up Stampante (grey)", "-", "188 &Uscita"}));
  }

  void SavesTheExactPixelsAsPngAndRemembersTheFolder() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    w.Action(app::command::kAssiCartesiani)->trigger();
    QTemporaryDir dir;
    Answer answer(dir.path() + "/assi");  // no suffix: the chosen type's is added
    answer.Install(w);
    const auto shown = Snapshot(w.Canvas());
    QVERIFY(PressCtrlS(w));
    QCOMPARE(answer.asked, 1);
    const QImage saved(dir.path() + "/assi.png");
    QCOMPARE(saved.width(), w.Canvas().CanvasWidth());
    QCOMPARE(saved.height(), w.Canvas().CanvasHeight());
    QVERIFY(PixelsOf(saved) == shown);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"assi.png"});

    // The folder is remembered in a section of its own, and offered next time, also after a
    // restart.
    const std::string ini = rig.home.IniText();
    QVERIFY2(
        ini.find("[Esporta]\nCartella=" + dir.path().toStdString() + "\n") != std::string::npos,
        ini.c_str());
    QVERIFY(ini.find("[SETTAGGI]") == std::string::npos);
    answer.path = dir.path() + "/di nuovo.png";
    w.Command(app::command::kSalvaImmagine);
    QCOMPARE(answer.folder, dir.path());
    QVERIFY(rig.Quit(QMessageBox::Yes));
    rig.Restart();
    answer.Install(*rig.window);
    rig.window->Command(app::command::kSalvaImmagine);
    QCOMPARE(answer.asked, 3);
    QCOMPARE(answer.folder, dir.path());
  }

  void SavesTheShapesOnTheCanvasAsSvg() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    w.Action(app::command::kAssiCartesiani)->trigger();
    QTemporaryDir dir;
    // The name's suffix wins over the type chosen in the dialog.
    Answer answer(dir.path() + "/assi.svg", ImageSaver::Format::Png);
    answer.Install(w);
    w.Command(app::command::kSalvaImmagine);
    const QByteArray svg = Read(dir.path() + "/assi.svg");
    QVERIFY(svg.startsWith("<?xml"));
    const QString box = QStringLiteral("viewBox=\"0 0 %1 %2\"")
                            .arg(w.Canvas().CanvasWidth())
                            .arg(w.Canvas().CanvasHeight());
    QVERIFY2(svg.contains(box.toUtf8()), svg.constData());
    // The two blue axes through Origin.
    const QString vertical =
        QStringLiteral("<line x1=\"%1.5\" y1=\"0.5\"").arg(w.Canvas().OriginX());
    QVERIFY2(svg.contains("<g stroke=\"#0000ff\">"), svg.constData());
    QVERIFY2(svg.contains(vertical.toUtf8()), svg.constData());
  }

  void NotWhileADataEntryWaits() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    QTemporaryDir dir;
    Answer answer(dir.path() + "/x.png");
    answer.Install(w);
    QVERIFY(StartTetraspirale(w));
    testing::OpenAndCloseMenu(w, "&File");
    QVERIFY(!w.Action(app::command::kSalvaImmagine)->isEnabled());
    QVERIFY(PressCtrlS(w));
    w.Command(app::command::kSalvaImmagine);
    QCOMPARE(answer.asked, 0);

    // Stop ends the entry: the entry and its key work again without the menu being opened.
    QVERIFY(StopRun(w));
    QTRY_VERIFY_WITH_TIMEOUT(w.Action(app::command::kSalvaImmagine)->isEnabled(), kWait);
    QVERIFY(PressCtrlS(w));
    QCOMPARE(answer.asked, 1);
    QVERIFY(QFile::exists(dir.path() + "/x.png"));
  }

  // The picture is the canvas when the entry was chosen, though the figure draws on while the
  // dialog is open.
  void SavesWhatIsOnTheCanvasWhileAFigureDraws() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    QVERIFY(StartTetraspirale(w));
    testing::TypeRow(w, 1, "30");
    testing::TypeRow(w, 2, "30");
    testing::TypeRow(w, 3, "10");
    QVERIFY(NextStep(w));  // Avanti confirms the rows, draws one step and waits
    QCOMPARE(w.State().EntryActive.load(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(w.Action(app::command::kSalvaImmagine)->isEnabled(), kWait);
    QVERIFY(w.State().FigureBusy);

    QTemporaryDir dir;
    for (const ImageSaver::Format format : {ImageSaver::Format::Png, ImageSaver::Format::Svg}) {
      const auto before = Snapshot(w.Canvas());
      Answer answer(dir.path() + "/passo", format);      // the type chosen gives the suffix
      answer.whileOpen = [&] { QVERIFY(NextStep(w)); };  // drawn while the dialog is open
      answer.Install(w);
      QVERIFY(PressCtrlS(w));
      QCOMPARE(answer.asked, 1);
      QVERIFY(Snapshot(w.Canvas()) != before);
      if (format == ImageSaver::Format::Png) {
        QVERIFY(PixelsOf(QImage(dir.path() + "/passo.png")) == before);
      } else {
        // The SVG has the shapes of the earlier steps only: saved again now, it has more.
        const QByteArray then = Read(dir.path() + "/passo.svg");
        answer.path = dir.path() + "/dopo.svg";
        answer.whileOpen = nullptr;
        QVERIFY(PressCtrlS(w));
        const QByteArray now = Read(dir.path() + "/dopo.svg");
        QVERIFY(then.count("<circle") > 0);
        QVERIFY(now.count("<circle") > then.count("<circle"));
      }
    }
    QVERIFY(StopRun(w));
  }

  void AFailureSaysWhyAndLeavesNoFile() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("cartella.svg"));
    const QString cases[] = {dir.path() + "/manca/x.png", dir.path() + "/cartella.svg"};
    for (const QString& path : cases) {
      Answer answer(path);
      answer.Install(w);
      testing::MessageBoxAnswerer ok(QStringLiteral("Salva immagine"), QMessageBox::Ok);
      w.Command(app::command::kSalvaImmagine);
      QVERIFY2(ok.Answered(), qPrintable(path));
      QVERIFY2(ok.Text().contains(path), qPrintable(ok.Text()));
      QCOMPARE(ok.Icon(), QMessageBox::Warning);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"cartella.svg"});
    QVERIFY(QDir(dir.path() + "/cartella.svg").isEmpty());
    // A folder that could not be written to is not remembered.
    QVERIFY(rig.home.IniText().find("Esporta") == std::string::npos);
  }
};

QTEST_MAIN(SaveImageTest)
#include "save_image_test.moc"
