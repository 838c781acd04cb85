/*
 * Qt Test suite that drives the data entry, axes, values and command tool panels and the about box
 * on their own, over a plain owner window, and checks what reaches a fresh engine::SharedState and
 * the canvas pixels. Each panel is built from the owner and the shared state, then pressed, typed
 * into or right-clicked with QTest or the testing helpers. Values are read back from the state's
 * atomics, the widgets and the canvas. init and cleanup bracket every test function, so each one
 * starts from a default-built state. The number tests depend on the Italian locale checked by the
 * first test.
 */
#include <QAbstractButton>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <clocale>
#include <cmath>
#include <memory>

#include "UiTestSupport.hpp"
#include "canvas/Canvas.hpp"
#include "engine/SharedState.hpp"
#include "figures/FigureSet.hpp"
#include "platform/NumberText.hpp"
#include "ui/AboutBox.hpp"
#include "ui/AxesPanel.hpp"
#include "ui/CommandPanel.hpp"
#include "ui/DataEntryPanel.hpp"
#include "ui/ValuesPanel.hpp"

using namespace vortema;
using engine::CommandButton;
using Direction = ui::AxesPanel::Direction;

// The tool windows on their own, over a plain owner window.
class PanelsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QWidget> owner_;
  // Shared by every panel built in a test function, and rebuilt by init so atomics such as Orario,
  // Delay or the flags start at their defaults.
  std::unique_ptr<engine::SharedState> state_;

  // Turns a panel field's text into a number through the platform's leading-number parser, for the
  // tolerance checks on row fourteen.
  static double Value(const QString& text) {
    return platform::ParseLeadingDouble(text.toStdString());
  }

 private Q_SLOTS:
  // The owner is shown so that tool panels parented to it can become visible and take clicks.
  void init() {
    owner_ = std::make_unique<QWidget>();
    owner_->resize(400, 300);
    owner_->show();
    state_ = std::make_unique<engine::SharedState>();
  }
  // The owner goes first, so any child still alive, such as an about box holding a reference into
  // state_, is deleted while the state it points at still exists.
  void cleanup() {
    owner_.reset();
    state_.reset();
  }

  // Every check that a comma is not read as a decimal point is only meaningful if the C library's
  // decimal point really is a comma here.
  void TheDesktopIsItalian() {
    // The number tests below only mean something where the desktop writes 1,5.
    QVERIFY2(QString::fromLatin1(std::localeconv()->decimal_point) == QStringLiteral(","),
             "run under LANG=it_IT.UTF-8 with that locale installed (scripts/setup.sh does both)");
  }

  // The slot index equals the row number. Each case clears the field with select-all and Delete,
  // types the text, and checks the slot right away, so parsing happens as keys arrive.
  void RowsParseWhatIsTypedIntoTheirSlots() {
    ui::DataEntryPanel panel(owner_.get(), *state_);
    panel.ShowPanel();
    struct Case {
      int row;
      const char* typed;
      double slot;
    };
    // "12abc" gives 12 and "abc" gives 0. "-3.5e2x" gives -350 because the exponent is read. "1,5"
    // gives 1 even under the Italian locale.
    const Case cases[] = {
        {5, "12abc", 12},      {5, "abc", 0},  {3, "51.827292", 51.827292},
        {13, "-3.5e2x", -350}, {12, "1,5", 1},  // a comma ends the number, whatever the desktop
    };
    for (const Case& c : cases) {
      QLineEdit* field = panel.ValueField(c.row);
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, QString::fromLatin1(c.typed));
      QCOMPARE(field->text(), QString::fromLatin1(c.typed));
      QCOMPARE(state_->ParamSlots[static_cast<std::size_t>(c.row)].load(), c.slot);
    }
    // Text put in by a figure is parsed the same way, at once.
    panel.SetRowText(7, "2.5e1xyz");
    // SetRowText parses at once, "2.5e1xyz" giving 25, yet RowText keeps the raw text including
    // the trailing letters.
    QCOMPARE(state_->ParamSlots[7].load(), 25.0);
    QCOMPARE(panel.RowText(7), std::string("2.5e1xyz"));
  }

  // Row fourteen depends on rows one and two. With only row two filled (51.827292), its label
  // reads " a'/a" and its value is near zero. After "0" is typed into row one, the label becomes "
  // Angolo" and the value is near 51.8272924.
  void RowsOneAndTwoShowTheirDerivedValueInRowFourteen() {
    ui::DataEntryPanel panel(owner_.get(), *state_);
    panel.ShowPanel();
    QTest::keyClicks(panel.ValueField(2), "51.827292");
    QCOMPARE(panel.LabelField(14)->text(), QStringLiteral(" a'/a"));
    const QString ratio = panel.ValueField(14)->text();
    // The derived text is written with a dot even under a locale that writes 1,5.
    QVERIFY2(!ratio.contains(','), qPrintable(ratio));
    QVERIFY(std::fabs(Value(ratio)) < 1e-7);

    QTest::keyClicks(panel.ValueField(1), "0");
    QCOMPARE(panel.LabelField(14)->text(), QStringLiteral(" Angolo"));
    QVERIFY(std::fabs(Value(panel.ValueField(14)->text()) - 51.8272924) < 1e-6);
    QVERIFY(panel.ValueField(14)->text().startsWith("51.8272923"));

    // Typing into row three must not change row fourteen's label.
    QTest::keyClicks(panel.ValueField(3), "7");  // other rows leave it alone
    QCOMPARE(panel.LabelField(14)->text(), QStringLiteral(" Angolo"));
  }

  // Forty eights are typed, but the field keeps only what fits its pixel width: more than 8 and
  // fewer than 40. RowText keeps at most the first 15 of them.
  void ARowTakesOnlyWhatFitsItsWidth() {
    ui::DataEntryPanel panel(owner_.get(), *state_);
    panel.ShowPanel();
    QLineEdit* field = panel.ValueField(4);
    QTest::keyClicks(field, QString(40, '8'));
    const int typed = static_cast<int>(field->text().size());
    QVERIFY2(typed > 8 && typed < 40, qPrintable(field->text()));
    QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) <= field->width());
    QCOMPARE(panel.RowText(4).size(), std::min<std::size_t>(static_cast<std::size_t>(typed), 15));
    // A longer text from the settings file is shown whole and can still be shortened.
    panel.SetRowText(4, std::string(29, '9'));
    QCOMPARE(field->text().size(), 29);
    field->setFocus();
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text().size(), 28);
    QCOMPARE(panel.RowText(4), std::string(15, '9'));
  }

  // Orario 0 starts with AntiOrario checked. The two buttons are exclusive, and clicking one
  // writes 1 (Orario) or 0 (AntiOrario) into the state.
  void TheDirectionButtonsSetOrario() {
    state_->Orario = 0;
    ui::DataEntryPanel panel(owner_.get(), *state_);
    panel.ShowPanel();
    QVERIFY(panel.Anticlockwise()->isChecked());
    QCOMPARE(panel.Clockwise()->text(), QStringLiteral(" Orario"));
    QCOMPARE(panel.Anticlockwise()->text(), QStringLiteral(" AntiOrario"));
    testing::Click(panel.Clockwise());
    QCOMPARE(state_->Orario.load(), 1);
    QVERIFY(!panel.Anticlockwise()->isChecked());
    testing::Click(panel.Anticlockwise());
    QCOMPARE(state_->Orario.load(), 0);
  }

  // The delay spin runs 0..99 and the passo spin 1..50. One Up copies the spin's value into the
  // state. Page keys change nothing. 120 Ups overshoot either range and clamp at the top, 120
  // Downs clamp at the bottom, and one more Down stays there.
  void SpinsMoveOneAtATimeAndStopAtTheirBounds() {
    canvas::Canvas canvas(100, 80);
    figures::FigureSet figures;
    ui::DataEntryPanel entry(owner_.get(), *state_);
    ui::AxesPanel axes(owner_.get(), *state_, canvas, {[] {}, [] {}});
    entry.ShowPanel();
    axes.ShowPanel();
    struct Case {
      ui::StepSpin* spin;
      std::atomic<int>* value;
      int low, high;
    };
    const Case cases[] = {{entry.DelaySpin(), &state_->Delay, 0, 99},
                          {axes.PassoSpin(), &state_->Passo, 1, 50}};
    for (const Case& c : cases) {
      QTest::keyClick(c.spin, Qt::Key_Up);
      QCOMPARE(c.value->load(), c.spin->value());
      const int before = c.value->load();
      // The page keys do nothing, in either direction.
      QTest::keyClick(c.spin, Qt::Key_PageUp);
      QCOMPARE(c.value->load(), before);
      QTest::keyClick(c.spin, Qt::Key_PageDown);
      QCOMPARE(c.value->load(), before);
      QCOMPARE(c.spin->value(), before);
      for (int i = 0; i < 120; ++i) QTest::keyClick(c.spin, Qt::Key_Up);
      QCOMPARE(c.value->load(), c.high);
      QCOMPARE(c.spin->text(), QString::number(c.high));
      for (int i = 0; i < 120; ++i) QTest::keyClick(c.spin, Qt::Key_Down);
      QCOMPARE(c.value->load(), c.low);
      // The low bound is shown padded to two characters, for example " 0" for Delay and " 1" for
      // Passo.
      QCOMPARE(c.spin->text(), QStringLiteral(" ") + QString::number(c.low));  // "%2d"
      QTest::keyClick(c.spin, Qt::Key_Down);
      QCOMPARE(c.value->load(), c.low);
    }
    // Nothing can be typed into the fields.
    QTest::keyClicks(entry.DelaySpin(), "7");
    QCOMPARE(state_->Delay.load(), 0);
  }

  // Each click sets its own flag to 1 and the other three to 0. Play greys itself after a press,
  // and Stop, Avanti or Indietro re-enable it. The second Play row shows it can be pressed again
  // after Stop.
  void EachCommandButtonSetsItsFlagAndPlayGreysItself() {
    ui::CommandPanel panel(owner_.get(), *state_);
    panel.ShowPanel(false);
    struct Case {
      CommandButton button;
      const char* text;
      int play, stop, forward, back;
      bool playEnabled;
    };
    const Case cases[] = {
        {CommandButton::Play, "Play", 1, 0, 0, 0, false},
        {CommandButton::Stop, "Stop", 0, 1, 0, 0, true},
        {CommandButton::Play, "Play", 1, 0, 0, 0, false},
        {CommandButton::Forward, "Avanti", 0, 0, 1, 0, true},
        {CommandButton::Back, "Indietro", 0, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
      QAbstractButton* b = panel.Button(c.button);
      QCOMPARE(b->text(), QString::fromLatin1(c.text));
      testing::Click(b);
      QCOMPARE(state_->PlayFlag.load(), c.play);
      QCOMPARE(state_->StopFlag.load(), c.stop);
      QCOMPARE(state_->ForwardFlag.load(), c.forward);
      QCOMPARE(state_->BackFlag.load(), c.back);
      QCOMPARE(panel.Button(CommandButton::Play)->isEnabled(), c.playEnabled);
    }
    // A greyed Play cannot be pressed; hiding or showing the panel makes it available again.
    testing::Click(panel.Button(CommandButton::Play));
    // The test clears PlayFlag by hand, so that a click on the now greyed Play can be seen to
    // leave it at 0.
    state_->PlayFlag = 0;
    testing::Click(panel.Button(CommandButton::Play));
    QCOMPARE(state_->PlayFlag.load(), 0);
    // Hiding re-enables Play; the following click greys it again, and ShowPanel(false) must
    // re-enable it once more.
    panel.HidePanel();
    QVERIFY(panel.Button(CommandButton::Play)->isEnabled());
    testing::Click(panel.Button(CommandButton::Play));
    panel.ShowPanel(false);
    QVERIFY(panel.Button(CommandButton::Play)->isEnabled());
  }

  // Each panel is a Qt::Tool window parented to the owner and starts hidden. ShowPanel sets its
  // shown flag to 1. A right click on a child control leaves the panel visible, while one on the
  // background hides it and writes 0.
  void PanelsHideOnARightClickOnTheirBackgroundOrTheirCloseBox() {
    canvas::Canvas canvas(100, 80);
    ui::DataEntryPanel entry(owner_.get(), *state_);
    ui::AxesPanel axes(owner_.get(), *state_, canvas, {[] {}, [] {}});
    ui::ValuesPanel values(owner_.get(), *state_);
    ui::CommandPanel commands(owner_.get(), *state_);
    struct Case {
      ui::ToolPanel* panel;
      std::atomic<int>* shown;
      QString caption;
      QWidget* control;  // a right click on it is not one on the background
    };
    const Case cases[] = {
        {&entry, &state_->DataEntryShown, "Inserimento Valori", entry.ValueField(1)},
        {&axes, &state_->MuoveAssi, "Muove Assi", axes.Button(Direction::Up)},
        {&values, &state_->VisValori, "Visualizza Valori", values.List()},
        {&commands, &state_->CommandPanelShown, "Comandi", commands.Button(CommandButton::Stop)},
    };
    for (const Case& c : cases) {
      QCOMPARE(c.panel->windowTitle(), c.caption);
      QVERIFY(c.panel->windowFlags().testFlag(Qt::Tool));
      QCOMPARE(c.panel->parentWidget(), owner_.get());
      QVERIFY(!c.panel->isVisible());
      c.panel->ShowPanel();
      QCOMPARE(c.shown->load(), 1);
      testing::RightClick(c.control, QPoint(3, 3));
      QVERIFY(c.panel->isVisible());
      testing::RightClick(c.panel, QPoint(1, 1));
      QVERIFY(!c.panel->isVisible());
      QCOMPARE(c.shown->load(), 0);

      c.panel->ShowPanel();
      QPointer<QWidget> alive(c.panel);
      // close() is refused, which hides the panel and clears its flag, and the QPointer proves the
      // panel was not deleted.
      QVERIFY(c.panel->close() == false);  // the close box only hides it
      QVERIFY(alive);
      QVERIFY(!c.panel->isVisible());
      QCOMPARE(c.shown->load(), 0);
    }
    // The group frames and static texts are background too.
    commands.ShowPanel();
    // The point just past the Play button's bottom-right corner lands on a frame or static text,
    // which counts as background.
    testing::RightClick(
        &commands, commands.Button(CommandButton::Play)->geometry().bottomRight() + QPoint(3, 3));
    QVERIFY(!commands.isVisible());
  }

  // With Passo 5 on a 100 x 80 canvas, a step that would put Origin on row or column 0, or on 100
  // or 80, is skipped. Up from y 5 stays at 5, while from 6 it reaches 1. Right from 94 reaches
  // 99, but from 95 it stays.
  void TheAxesMoveByPassoButNeverOntoTheCanvasEdge() {
    struct Case {
      Direction direction;
      int x, y;      // Origin before
      int toX, toY;  // after
    };
    // Canvas 100 x 80, Passo 5.
    const Case cases[] = {
        {Direction::Up, 50, 40, 50, 35},    {Direction::Up, 50, 5, 50, 5},
        {Direction::Up, 50, 6, 50, 1},      {Direction::Left, 5, 40, 5, 40},
        {Direction::Left, 6, 40, 1, 40},    {Direction::Right, 95, 40, 95, 40},
        {Direction::Right, 94, 40, 99, 40}, {Direction::Down, 50, 75, 50, 75},
        {Direction::Down, 50, 74, 50, 79},
    };
    canvas::Canvas canvas(100, 80);
    figures::FigureSet figures;
    int repaints = 0;
    ui::AxesPanel axes(owner_.get(), *state_, canvas,
                       {[&] {
                          ++repaints;
                          figures::ReplayShownFigures(figures, *state_, canvas);
                        },
                        [] {}});
    state_->Passo = 5;
    state_->Assi = 1;
    for (const Case& c : cases) {
      canvas.SetOrigin(c.x, c.y);
      // A black marker at (20,20) shows whether the move cleared the canvas before repainting.
      platform::DeviceContext dc(canvas.Pixels());
      dc.SetPixel(20, 20, platform::kBlack);
      const int before = repaints;
      axes.Move(c.direction);
      QCOMPARE(canvas.OriginX(), c.toX);
      QCOMPARE(canvas.OriginY(), c.toY);
      // Cleared and repainted whether or not it moved: the axes cross at the new Origin.
      QCOMPARE(repaints, before + 1);
      QCOMPARE(canvas.Pixels().GetPixel(20, 20), platform::kWhite);
      QCOMPARE(canvas.Pixels().GetPixel(c.toX, 10), platform::kBlue);
      QCOMPARE(canvas.Pixels().GetPixel(10, c.toY), platform::kBlue);
    }
  }

  // With Assi 0 the axes are not drawn at the move. A moment later grey lines appear through the
  // new Origin (55,40), and the second callback runs exactly once.
  void HiddenAxesAreMarkedInGreyAMomentAfterAMove() {
    canvas::Canvas canvas(100, 80);
    int refreshes = 0;
    ui::AxesPanel axes(owner_.get(), *state_, canvas, {[] {}, [&] { ++refreshes; }});
    state_->Passo = 5;
    state_->Assi = 0;
    canvas.SetOrigin(50, 40);
    testing::Click(axes.Button(Direction::Right));
    QCOMPARE(canvas.OriginX(), 55);
    QCOMPARE(canvas.Pixels().GetPixel(55, 10), platform::kWhite);  // not yet
    QTRY_COMPARE_WITH_TIMEOUT(canvas.Pixels().GetPixel(55, 10), platform::kGrey, 20000);
    QCOMPARE(canvas.Pixels().GetPixel(10, 40), platform::kGrey);
    QCOMPARE(refreshes, 1);
  }

  // LogValue queues lines for the window thread instead of adding them at once. The list keeps
  // arrival order without sorting. The caret goes to the last line and scrolls it into view, while
  // an existing selection is left alone.
  void LoggedLinesFollowEachOtherAndTheCaretGoesToTheLast() {
    ui::ValuesPanel panel(owner_.get(), *state_);
    panel.ShowPanel();
    QListWidget* list = panel.List();
    QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(list->selectionMode() == QAbstractItemView::ExtendedSelection ||
            list->selectionMode() == QAbstractItemView::MultiSelection);
    QVERIFY(list->font().fixedPitch());
    panel.LogValue(" Zeta");
    panel.LogValue(" Alfa");
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 2, 30000);
    list->item(0)->setSelected(true);
    for (int i = 0; i < 200; ++i) panel.LogValue("line " + std::to_string(i));
    // A burst of lines reaches the list together, once the window thread is free again.
    QCOMPARE(list->count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 202, 30000);
    QCOMPARE(list->item(0)->text(), QStringLiteral(" Zeta"));  // not sorted
    QCOMPARE(list->item(1)->text(), QStringLiteral(" Alfa"));
    QCOMPARE(list->currentRow(), 201);
    QVERIFY(list->item(0)->isSelected());  // the caret moved, the selection stayed
    QVERIFY(!list->item(201)->isSelected());
    QVERIFY(list->visualItemRect(list->item(201)).intersects(list->viewport()->rect()));
    panel.Clear();
    QCOMPARE(list->count(), 0);

    // Lines not shown yet go with the rest; asking for the list shows every line logged so far.
    panel.LogValue("dropped");
    // Clear discards queued lines as well as shown ones, so "dropped" never appears.
    panel.Clear();
    panel.LogValue("kept");
    // Calling List() delivers the queued "kept" line at once, without waiting for the event loop.
    QCOMPARE(panel.List()->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("kept"));
    QCOMPARE(list->currentRow(), 0);
  }

  // Each way of ending the box writes 0 to AboutOpen and deletes the box. QTRY_VERIFY allows for
  // the deletion happening later in the event loop.
  void TheAboutBoxEndsOnOkEscapeCloseBoxOrRightClick() {
    enum class Way { Ok, Escape, CloseBox, RightClick };
    for (Way way : {Way::Ok, Way::Escape, Way::CloseBox, Way::RightClick}) {
      // Built on the heap with the owner as parent; the QPointer turns null once the box deletes
      // itself.
      QPointer<ui::AboutBox> box = new ui::AboutBox(owner_.get(), state_->AboutOpen);
      box->show();
      QVERIFY(QTest::qWaitForWindowExposed(box));
      QCOMPARE(state_->AboutOpen.load(), 1);
      switch (way) {
        case Way::Ok: {
          QAbstractButton* ok = nullptr;
          for (auto* b : box->findChildren<QAbstractButton*>()) {
            if (b->text() == "OK") ok = b;
          }
          QVERIFY(ok);
          testing::Click(ok);
          break;
        }
        case Way::Escape:
          QTest::keyClick(box, Qt::Key_Escape);
          break;
        case Way::CloseBox:
          box->close();
          break;
        case Way::RightClick:
          testing::RightClick(box, QPoint(2, 2));
          break;
      }
      QCOMPARE(state_->AboutOpen.load(), 0);
      QTRY_VERIFY(box.isNull());  // created anew at each opening
    }
  }
};

// QTEST_MAIN supplies main, creating the application object and running each private slot between
// init and cleanup. The moc include provides the meta-object for a Q_OBJECT class declared in a
// .cpp file.
QTEST_MAIN(PanelsTest)
#include "panels_test.moc"
