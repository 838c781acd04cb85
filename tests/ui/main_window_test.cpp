/*
 * Tests the main window through Qt Test, mostly by building a WindowRig, driving it with menu
 * actions, key clicks and panel widgets, and then checking what the window shows, the shared
 * engine state, canvas pixels and the text of the settings file. Describe flattens a popup into
 * strings, so each popup of the menu bar is compared whole in one QCOMPARE. Check marks and greyed
 * states are read after OpenAndCloseMenu has opened and closed a popup. The Italian translation is
 * installed once, before any test, and the quit boxes' button texts depend on it. Settings are
 * checked by writing them, quitting with Yes, and reading them back after Restart.
 */
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "app/MenuTable.hpp"
#include "app/Translation.hpp"
#include "ui/AxesPanel.hpp"
#include "ui/CommandPanel.hpp"
#include "ui/DataEntryPanel.hpp"
#include "ui/ValuesPanel.hpp"

using namespace vortema;
using testing::OpenAndCloseMenu;
using testing::WindowRig;

namespace {

// What a popup shows: "-" for a separator, "> title" and "<" around a submenu, otherwise
// "id text" with " (grey)" when it starts greyed.
std::vector<std::string> Describe(QMenu* menu) {
  // Each action adds at least one line, and a submenu adds its own lines between "> title" and
  // "<", so nesting shows in the flat list, as with "> &Propagazione" in Grafici.
  std::vector<std::string> lines;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      lines.push_back("-");
    } else if (QMenu* sub = a->menu<QMenu*>()) {
      lines.push_back("> " + a->text().toStdString());
      for (const std::string& line : Describe(sub)) lines.push_back(line);
      lines.push_back("<");
    } else {
      // The id is read from the action's data; an action without int data prints 0.
      lines.push_back(std::to_string(a->data().toInt()) + " " + a->text().toStdString() +
                      (a->isEnabled() ? "" : " (grey)"));
    }
  }
  return lines;
}

bool Checked(app::MainWindow& w, int id) { return w.Action(id)->isChecked(); }
bool Enabled(app::MainWindow& w, int id) { return w.Action(id)->isEnabled(); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs once before all tests; the Uscita box's Yes button is expected to read "Sì", which comes
  // from this translation, and the string is only the failure message.
  void initTestCase() { QVERIFY2(app::InstallItalianTranslation(*qApp), "qt6-translations-l10n"); }

  void StartsMaximisedWithItsMenuAndEveryPanelHidden() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Vortema (Zelvanto)  - Ver 1.0 -"));
    QVERIFY(w.isVisible());
    // A fixed size: no shrinking, no growing, so the canvas keeps its size.
    QCOMPARE(w.minimumSize(), w.size());
    QCOMPARE(w.maximumSize(), w.size());
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.Canvas().CanvasWidth(), w.View().width());
    QCOMPARE(w.Canvas().CanvasHeight(), w.View().height());
    QVERIFY(w.Canvas().CanvasWidth() > 300 && w.Canvas().CanvasHeight() > 200);
    // The origin starts at the canvas centre: a 900 by 600 canvas would give 450, 300.
    QCOMPARE(w.Canvas().OriginX(), w.Canvas().CanvasWidth() / 2);
    QCOMPARE(w.Canvas().OriginY(), w.Canvas().CanvasHeight() / 2);
    // A blank canvas is white, away from the axes, which are off by default.
    QCOMPARE(w.View().grab().toImage().pixelColor(5, 5), QColor(Qt::white));

    for (QWidget* panel :
         std::initializer_list<QWidget*>{&w.DataEntry(), &w.Axes(), &w.Values(), &w.Commands()}) {
      QVERIFY(!panel->isVisible());
    }
    // Without a settings file: the defaults.
    engine::SharedState& s = w.State();
    QCOMPARE(s.Voce.load(), 1);
    QCOMPARE(s.Delay.load(), 1);
    QCOMPARE(s.Passo.load(), 5);
    QCOMPARE(s.Orario.load(), 1);
    QCOMPARE(s.Assi.load(), 0);
    QVERIFY(w.DataEntry().Clockwise()->isChecked());
    QCOMPARE(w.DataEntry().DelaySpin()->text(), QStringLiteral(" 1"));
    // Rows 1 to 11 each start with the text "0.0" when no settings file exists.
    for (int row = 1; row <= 11; ++row) QCOMPARE(w.DataEntry().ValueField(row)->text(), "0.0");
    // An empty string here means no settings file was written by starting.
    QCOMPARE(rig.home.IniText(), std::string());  // starting writes nothing
  }

  void TheMenuHasEveryEntryInOrder() {
    WindowRig rig;
    QMenuBar* bar = rig.window->menuBar();
    std::vector<std::string> titles;
    // Separators are skipped so only the five titles are compared.
    for (QAction* a : bar->actions()) {
      if (!a->isSeparator()) titles.push_back(a->text().toStdString());
    }
    QCOMPARE(titles,
             (std::vector<std::string>{"&File", "&Opzioni", "&Finestre", "&Grafici", "&Help"}));
    const auto popup = [&](const char* title) {
      return Describe(testing::MenuByTitle(*rig.window, QString::fromLatin1(title)));
    };
    QCOMPARE(popup("&File"),
             (std::vector<std::string>{"40010 &Salva immagine...", "-", "182 S&tampa (grey)",
                                       "181 Se&tup Pagina (grey)", "180 Set&up Stampante (grey)",
                                       "-", "188 &Uscita"}));
    QCOMPARE(popup("&Opzioni"), (std::vector<std::string>{"173 &Voce"}));
    QCOMPARE(popup("&Finestre"),
             (std::vector<std::string>{"102 &Assi Cartesiani", "-", "105 &Muove Assi",
                                       "101 &Inserimento Valori", "40001 &Comandi",
                                       "106 Vi&sualizza Valori"}));
    // The trailing space in "&Tetraspirale " belongs to the entry text; the Propagazione entries
    // sit between "> &Propagazione" and "<".
    QCOMPARE(
        popup("&Grafici"),
        (std::vector<std::string>{
            "103 &Tetraspirale ", "104 &B/Symm", "110 &Strutture Raggiate", "> &Propagazione",
            "107 &1 (Nero)", "111 &2 (Nero)", "112 &3 (Grigio)", "113 &4 (Blu)", "114 &5 (Verde)",
            "40002 &6 (Verde)", "<", "108 &Composizione", "40004 &Vatrone (grey)"}));
    QCOMPARE(popup("&Help"),
             (std::vector<std::string>{"118 &Indice\tF1 (grey)", "187 &Tastiera (grey)",
                                       "186 &Comandi (grey)", "185 &Usare l' help (grey)", "-",
                                       "194 &About..."}));
    // "&Help" sits at the right end of the bar, away from the other popups.
    QMenu* help = testing::MenuByTitle(*rig.window, "&Help");
    QMenu* grafici = testing::MenuByTitle(*rig.window, "&Grafici");
    const QRect helpRect = bar->actionGeometry(help->menuAction());
    // Help must end within 12 pixels of the bar's right edge and start more than 100 pixels past
    // Grafici's right edge.
    QVERIFY(bar->width() - helpRect.right() < 12);
    QVERIFY(helpRect.left() > bar->actionGeometry(grafici->menuAction()).right() + 100);
    // F1 is only a text: nothing happens.
    QTest::keyClick(rig.window.get(), Qt::Key_F1);
    QCOMPARE(rig.window->State().AboutOpen.load(), 0);
  }

  void OpeningAMenuShowsTheStateOfTheProgram() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    OpenAndCloseMenu(w, "&Finestre");
    QVERIFY(!Enabled(w, app::command::kComandi));
    QVERIFY(!Enabled(w, app::command::kInserimentoValori));
    QVERIFY(!Checked(w, app::command::kAssiCartesiani));
    // Greyed entries do nothing.
    w.Action(app::command::kComandi)->trigger();
    QVERIFY(!w.Commands().isVisible());

    // Voce starts at 1, so one trigger leaves it unchecked when the menu is next opened.
    w.Action(app::command::kVoce)->trigger();
    w.Action(app::command::kAssiCartesiani)->trigger();
    w.Action(app::command::kMuoveAssi)->trigger();
    w.Action(app::command::kVisualizzaValori)->trigger();
    OpenAndCloseMenu(w, "&Opzioni");
    QVERIFY(!Checked(w, app::command::kVoce));
    QVERIFY(Checked(w, app::command::kAssiCartesiani));
    QVERIFY(Checked(w, app::command::kMuoveAssi));
    QVERIFY(Checked(w, app::command::kVisualizzaValori));
    QVERIFY(w.Axes().isVisible() && w.Values().isVisible());

    // A right click on a panel hides it, and the check mark goes with it.
    testing::RightClick(&w.Axes(), QPoint(1, 1));
    OpenAndCloseMenu(w, "&Finestre");
    QVERIFY(!Checked(w, app::command::kMuoveAssi));
    QVERIFY(Checked(w, app::command::kVisualizzaValori));
    // The menu entry hides a shown panel too.
    w.Action(app::command::kVisualizzaValori)->trigger();
    QVERIFY(!w.Values().isVisible());
    OpenAndCloseMenu(w, "&Finestre");
    QVERIFY(!Checked(w, app::command::kVisualizzaValori));
    QVERIFY(!Checked(w, 103));
  }

  void TheAxesAreDrawnInBlueAndErasedInWhite() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    canvas::Canvas& c = w.Canvas();
    const int ox = c.OriginX(), oy = c.OriginY();
    platform::DeviceContext dc(c.Pixels());
    // Two figure pixels: one on the vertical axis, one three pixels off it, to tell what erasing
    // the axes touches.
    dc.SetPixel(ox, 3, platform::kBlack);  // a figure's pixel on the vertical axis
    dc.SetPixel(ox + 3, 3, platform::kBlack);
    w.Action(app::command::kAssiCartesiani)->trigger();
    QCOMPARE(c.Pixels().GetPixel(ox, 3), platform::kBlue);
    QCOMPARE(c.Pixels().GetPixel(7, oy), platform::kBlue);
    QTRY_COMPARE(w.View().grab().toImage().pixelColor(ox, 3), QColor(0, 0, 255));
    // Switching the axes off whitens every axis pixel, even the one a figure had drawn, while the
    // off-axis pixel stays black.
    w.Action(app::command::kAssiCartesiani)->trigger();
    QCOMPARE(c.Pixels().GetPixel(ox, 3), platform::kWhite);
    QCOMPARE(c.Pixels().GetPixel(7, oy), platform::kWhite);
    QCOMPARE(c.Pixels().GetPixel(ox + 3, 3), platform::kBlack);
  }

  void TheVatroneEntryFollowsItsSettingsSwitch() {
    WindowRig rig;
    // Written before Restart so the new window reads the switch at start-up.
    rig.home.WriteIni("[SETTAGGI]\nStellaVatronica=1\n");
    rig.Restart();
    OpenAndCloseMenu(*rig.window, "&Grafici");
    QVERIFY(Enabled(*rig.window, 40004));
    QVERIFY(rig.Quit(QMessageBox::Yes));
    // The program never writes the switch.
    QVERIFY(rig.home.IniText().find("StellaVatronica=1") != std::string::npos);
    // find equal to rfind means the key appears exactly once, so saving at quit did not write it
    // again.
    QCOMPARE(rig.home.IniText().find("StellaVatronica"),
             rig.home.IniText().rfind("StellaVatronica"));
  }

  void TypingTheExitWordAsksToQuit() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    struct Case {
      const char* typed;
      bool asks;
    };
    // By these cases the word is matched in any case and after any letters, and still asks with a
    // space or a digit inside, but not with a wrong last letter.
    const Case cases[] = {{"uscire", true},  {"USCIRE", true},  {"xyzUsCiRe", true},
                          {"uscirx", false}, {"uscir e", true}, {"usc1ire", true}};
    for (const Case& c : cases) {
      // Typing "q" first, as a clean start, keeps one case's letters from joining the next case's
      // word.
      QTest::keyClicks(&w.View(), "q");  // start from a clean word
      testing::MessageBoxAnswerer answer(QStringLiteral("Uscita"), QMessageBox::No);
      QTest::keyClicks(&w.View(), QString::fromLatin1(c.typed));
      if (c.asks) {
        QTRY_VERIFY2_WITH_TIMEOUT(answer.Answered(), c.typed, testing::kRunCeilingMs);
        QCOMPARE(answer.Text(), QStringLiteral(" Uscire da Vortema"));
        QCOMPARE(answer.Icon(), QMessageBox::Question);
        // remove('&') strips the mnemonic markers before comparing the translated button texts.
        QCOMPARE(answer.ButtonText(QMessageBox::Yes).remove('&'), QStringLiteral("Sì"));
        QCOMPARE(answer.ButtonText(QMessageBox::No).remove('&'), QStringLiteral("No"));
      } else {
        // A close request would be posted by now: delivering what is posted would ask.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(!answer.Answered(), c.typed);
      }
      QVERIFY(w.isVisible());  // No: the program goes on
    }
    QVERIFY(!rig.quitSignalled);
    QCOMPARE(rig.home.IniText(), std::string());  // and nothing was saved
  }

  void UscitaAndTheCloseBoxAskFirst() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    {
      testing::MessageBoxAnswerer answer(QStringLiteral("Uscita"), QMessageBox::No);
      w.Action(app::command::kUscita)->trigger();
      QTRY_VERIFY(answer.Answered());
    }
    // Quit answered No returns false; the window stays and the settings text stays empty.
    QVERIFY(!rig.Quit(QMessageBox::No));
    QVERIFY(w.isVisible());
    QCOMPARE(rig.home.IniText(), std::string());
    QVERIFY(rig.Quit(QMessageBox::Yes));
    QVERIFY(rig.quitSignalled);
    QVERIFY(!w.isVisible());
    QVERIFY(rig.home.IniText().find("[SETTAGGI]") != std::string::npos);
  }

  // A close that arrives while the window waits for the window system to settle its size: there
  // is no window to ask from yet, so the program ends, without saving anything.
  void ACloseBeforeTheWindowIsUpEndsTheProgram() {
    testing::TempSettingsHome home;
    app::MainWindow w;
    bool quitSignalled = false;
    QObject::connect(&w, &app::MainWindow::QuitConfirmed, &w, [&] { quitSignalled = true; });
    // The close is queued, so it is delivered while Start runs the event loop, and Start returns
    // false without showing a box.
    QMetaObject::invokeMethod(&w, &QWidget::close, Qt::QueuedConnection);
    QVERIFY(!w.Start());
    QVERIFY(!w.isVisible());
    QVERIFY(testing::FindMessageBox(QStringLiteral("Uscita")) == nullptr);
    QVERIFY(!quitSignalled);
    QCOMPARE(home.IniText(), std::string());
    // A second Start also returns false once the window has been closed this way.
    QVERIFY(!w.Start());  // and it stays closed
  }

  // "Set&up Stampante" (always grey) and "&Uscita" share their letter: u reaches the entry that
  // can be chosen, which asks to quit.
  void AGreyedEntryDoesNotTakeTheLetterOfAnEnabledOne() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    QMenu* file = testing::MenuByTitle(w, "&File");
    QVERIFY(file != nullptr);
    testing::MessageBoxAnswerer answer(QStringLiteral("Uscita"), QMessageBox::No);
    // The File popup is opened directly at window point (10, 10), mapped to screen coordinates.
    file->popup(w.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    // U picks Uscita, the enabled entry sharing the letter, which closes the popup and opens the
    // quit box.
    QTest::keyClick(file, Qt::Key_U);
    QTRY_VERIFY_WITH_TIMEOUT(answer.Answered(), testing::kRunCeilingMs);
    QVERIFY(!file->isVisible());
    QVERIFY(w.isVisible());
    QVERIFY(!rig.quitSignalled);
  }

  void TheSettingsComeBackAtTheNextStart() {
    WindowRig rig;
    {
      app::MainWindow& w = *rig.window;
      // Delay goes from its default 1 to 7 after six steps up; Passo goes from 5 to 10 after five,
      // as the saved lines below expect.
      for (int i = 0; i < 6; ++i) QTest::keyClick(w.DataEntry().DelaySpin(), Qt::Key_Up);
      for (int i = 0; i < 5; ++i) QTest::keyClick(w.Axes().PassoSpin(), Qt::Key_Up);
      testing::Click(w.DataEntry().Anticlockwise());
      w.Action(app::command::kVoce)->trigger();
      w.Action(app::command::kAssiCartesiani)->trigger();
      w.Action(app::command::kVisualizzaValori)->trigger();
      w.Action(app::command::kMuoveAssi)->trigger();
      // One press right is saved as AssiX=-10, and at restart the origin lies 10 pixels right of
      // the centre.
      testing::Click(w.Axes().Button(ui::AxesPanel::Direction::Right));  // 10 pixels right
      w.DataEntry().ShowPanel();
      testing::TypeRow(w, 1, "30");
      // The row text is saved as typed, "1.5e1", while its parsed value, 15.0, lands in slot 2.
      testing::TypeRow(w, 2, "1.5e1");
      // The 20-digit text is saved as its first 15 digits; the "\n" in the expected line proves
      // nothing follows them.
      w.DataEntry().SetRowText(5, "12345678901234567890");
      QVERIFY(rig.Quit(QMessageBox::Yes));
    }
    const std::string ini = rig.home.IniText();
    for (const char* line : {"Voce=0", "Delay=7", "Passo=10", "Orario=0", "Assi=1", "AssiX=-10",
                             "AssiY=0", "VisValori=1", "MuoveAssi=1", "Edit1=30", "Edit2=1.5e1",
                             "Edit3=0.0", "Edit5=123456789012345\n"}) {
      QVERIFY2(ini.find(line) != std::string::npos, line);
    }
    // Saving never adds the Vatrone switch when the file had none.
    QVERIFY(ini.find("StellaVatronica") == std::string::npos);

    rig.Restart();
    app::MainWindow& w = *rig.window;
    engine::SharedState& s = w.State();
    QCOMPARE(s.Voce.load(), 0);
    QCOMPARE(s.Delay.load(), 7);
    QCOMPARE(w.DataEntry().DelaySpin()->text(), QStringLiteral(" 7"));
    QCOMPARE(s.Passo.load(), 10);
    QCOMPARE(w.Axes().PassoSpin()->text(), QStringLiteral("10"));
    QCOMPARE(s.Orario.load(), 0);
    QVERIFY(w.DataEntry().Anticlockwise()->isChecked());
    QCOMPARE(s.Assi.load(), 1);
    const int ox = w.Canvas().CanvasWidth() / 2 + 10;
    QCOMPARE(w.Canvas().OriginX(), ox);
    // The axes are drawn at start-up because Assi=1 was saved.
    QCOMPARE(w.Canvas().Pixels().GetPixel(ox, 5), platform::kBlue);  // drawn at start-up
    QCOMPARE(w.DataEntry().ValueField(1)->text(), QStringLiteral("30"));
    QCOMPARE(s.ParamSlots[2].load(), 15.0);
    QCOMPARE(w.DataEntry().ValueField(5)->text(), QStringLiteral("123456789012345"));
    // Every panel starts hidden, whatever was saved.
    QVERIFY(!w.Values().isVisible() && !w.Axes().isVisible());
    OpenAndCloseMenu(w, "&Finestre");
    QVERIFY(Checked(w, app::command::kAssiCartesiani));
    QVERIFY(!Checked(w, app::command::kVisualizzaValori));
  }

  // vortema --settings FILE: a trial with another file leaves the user's own alone.
  void ASettingsFileOfItsOwnIsReadAndWrittenInsteadOfTheUsersOwn() {
    // A temporary home stands for the user's own settings file, which must still not exist at the
    // end.
    testing::TempSettingsHome home;
    QTemporaryDir trial;
    const QString path = trial.path() + "/prova.INI";
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("[SETTAGGI]\nDelay=7\nAssi=1\n\n[Spirale4]\nEdit1=20\nEdit2=30\nEdit3=10\n");
    }
    {
      // The path is passed in the file-system encoding, as the settings path argument.
      app::MainWindow w(QFile::encodeName(path).toStdString());
      w.Start();
      QCOMPARE(w.State().Delay.load(), 7);
      QCOMPARE(w.State().Assi.load(), 1);
      // Switching the axes off here is what makes the trial file end with Assi=0.
      w.Action(app::command::kAssiCartesiani)->trigger();

      // A figure takes its rows from the same file and writes them back there.
      w.Action(103)->trigger();  // Tetraspirale
      QVERIFY(QTest::qWaitFor([&] { return w.State().EntryActive && w.DataEntry().isVisible(); },
                              testing::kRunCeilingMs));
      QCOMPARE(w.DataEntry().ValueField(1)->text(), QStringLiteral("20"));
      // The figure forgets a button pressed before it waits.
      QVERIFY(testing::WaitUntilFigureSleeps(w, engine::SleepReason::EntryPoll));
      testing::TypeRow(w, 1, "25");
      w.Commands().Press(engine::CommandButton::Stop);
      QTRY_COMPARE_WITH_TIMEOUT(w.State().FigureBusy.load(), 0, testing::kRunCeilingMs);

      testing::MessageBoxAnswerer answer(QStringLiteral("Uscita"), QMessageBox::Yes);
      // close returns true because the box is answered Yes.
      QVERIFY(w.close());
      QVERIFY(answer.Answered());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string ini = file.readAll().toStdString();
    // Edit2=30 comes from the trial file unchanged, and Edit1=25 is the typed row, written back to
    // that same file.
    for (const char* line : {"Delay=7", "Assi=0", "Edit1=25", "Edit2=30"}) {
      QVERIFY2(ini.find(line) != std::string::npos, line);
    }
    QVERIFY(!QFile::exists(home.IniPath()));
  }

  void TheViewShowsTheCanvasPixelsAndRefreshesOnlyAfterADrawing() {
    canvas::Canvas c(10, 10);
    app::CanvasView view(nullptr);
    // The view's counter observes the canvas, so drawing on it is what lets the view refresh.
    c.AddObserver(&view.Counter());
    view.SetCanvas(&c);
    // The 20 by 20 view is larger than the 10 by 10 canvas, so points outside the canvas must show
    // white.
    view.resize(20, 20);  // larger than the canvas: the rest is white
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    platform::DeviceContext dc(c.Pixels());
    dc.SelectPen(platform::Pen::Solid(platform::kBlack));
    c.PutPixel(dc, 0, 0, platform::kBlack);
    c.PutPixel(dc, 9, 9, platform::kBlue);
    QTRY_VERIFY(view.grab().toImage().pixelColor(9, 9) == QColor(Qt::blue));
    const QImage shown = view.grab().toImage();
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::black));
    for (QPoint p : {QPoint(5, 5), QPoint(15, 15), QPoint(5, 15), QPoint(15, 5)}) {
      QCOMPARE(shown.pixelColor(p), QColor(Qt::white));
    }
    // Nothing new drawn: no more copies to the screen, however many times the view looks;
    // a drawing: one soon after.
    const auto looked = view.RefreshChecks();
    QTRY_VERIFY(view.RefreshChecks() >= looked + 2);
    const auto paints = view.Paints();
    const auto lookedAgain = view.RefreshChecks();
    // Five more checks with nothing drawn must add no paint, even after pending events are
    // processed.
    QTRY_VERIFY(view.RefreshChecks() >= lookedAgain + 5);
    QCoreApplication::processEvents();
    QCOMPARE(view.Paints(), paints);
    // One new pixel must bring at least one paint within the ceiling.
    c.PutPixel(dc, 5, 5, platform::kBlack);
    QTRY_VERIFY_WITH_TIMEOUT(view.Paints() > paints, testing::kRunCeilingMs);
  }

  void TheAboutBoxOpensOnceAtATime() {
    WindowRig rig;
    app::MainWindow& w = *rig.window;
    w.Action(app::command::kAbout)->trigger();
    // A second trigger while the box is open opens no second box; AboutOpen stays 1.
    w.Action(app::command::kAbout)->trigger();
    QCOMPARE(w.State().AboutOpen.load(), 1);
    const auto boxes = [&] {
      int n = 0;
      for (QDialog* d : w.findChildren<QDialog*>()) n += d->isVisible() ? 1 : 0;
      return n;
    };
    QCOMPARE(boxes(), 1);
    for (QDialog* d : w.findChildren<QDialog*>()) d->close();
    // Closing the box clears AboutOpen at once, though the box may take an event loop turn to
    // hide.
    QCOMPARE(w.State().AboutOpen.load(), 0);
    QTRY_COMPARE(boxes(), 0);
    w.Action(app::command::kAbout)->trigger();
    QCOMPARE(boxes(), 1);
  }
};

// Generates main, which creates the application object and runs every private slot of
// MainWindowTest.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
