#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <memory>

#include "engine/SharedState.hpp"
#include "ui/ValuesPanel.hpp"

using namespace vortema;

// The values list's lines go to the clipboard as a user of any list expects.
class ValuesCopyTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QWidget> owner_;
  std::unique_ptr<engine::SharedState> state_;
  std::unique_ptr<ui::ValuesPanel> panel_;

  QListWidget* List() { return panel_->List(); }

  // What a right click on the list does: the list asks for its context menu there.
  void RightClickList() {
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, List()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(List()->viewport(), &event);
  }

 private Q_SLOTS:
  void init() {
    owner_ = std::make_unique<QWidget>();
    owner_->show();
    state_ = std::make_unique<engine::SharedState>();
    panel_ = std::make_unique<ui::ValuesPanel>(owner_.get(), *state_);
    panel_->ShowPanel();
    for (const char* line : {" Tetraspirale", "TT:  10.000000  ", "  R =  1.50", "ultima"}) {
      panel_->LogValue(line);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    List()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(panel_.get()));
  }
  void cleanup() {
    panel_.reset();
    owner_.reset();
    state_.reset();
  }

  void CtrlCCopiesTheSelectedLinesInListOrder() {
    // Picked bottom first: the clipboard still has them in the list's order, blanks kept.
    List()->item(3)->setSelected(true);
    List()->item(1)->setSelected(true);
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("TT:  10.000000  \nultima"));

    QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(List()->selectedItems().size(), 4);
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral(" Tetraspirale\nTT:  10.000000  \n  R =  1.50\nultima"));
  }

  // A click toggles its line and leaves the others as they are: several lines can be picked with
  // the mouse alone, and Ctrl+C copies them.
  void AClickTogglesItsLine() {
    const auto click = [this](int row) {
      const QRect line = List()->visualItemRect(List()->item(row));
      QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, line.center());
    };
    const auto selectedRows = [this] {
      QList<int> rows;
      for (int row = 0; row < List()->count(); ++row) {
        if (List()->item(row)->isSelected()) rows << row;
      }
      return rows;
    };
    click(3);
    click(0);
    click(2);
    QCOMPARE(selectedRows(), (QList<int>{0, 2, 3}));
    click(0);  // a second click takes it off again
    QCOMPARE(selectedRows(), (QList<int>{2, 3}));
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("  R =  1.50\nultima"));
    // Logging goes on without touching what the user picked.
    panel_->LogValue("dopo");
    QCOMPARE(selectedRows(), (QList<int>{2, 3}));
  }

  void TheContextMenuCopiesSelectsAllAndHidesThePanel() {
    RightClickList();
    QMenu* menu = panel_->ContextMenu();
    QTRY_VERIFY(menu->isVisible());
    QStringList entries;
    for (QAction* a : menu->actions())
      entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(entries, (QStringList{"Copia", "Seleziona tutto", "-", "Nascondi"}));
    QVERIFY(!panel_->CopyAction()->isEnabled());  // nothing selected yet
    panel_->SelectAllAction()->trigger();
    menu->hide();
    QCOMPARE(List()->selectedItems().size(), 4);
    QVERIFY(panel_->CopyAction()->isEnabled());

    RightClickList();
    QTRY_VERIFY(menu->isVisible());
    panel_->CopyAction()->trigger();
    menu->hide();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral(" Tetraspirale\nTT:  10.000000  \n  R =  1.50\nultima"));

    // "Nascondi" hides the panel as a right click on its background does: flag and all.
    QCOMPARE(state_->VisValori.load(), 1);
    RightClickList();
    QTRY_VERIFY(menu->isVisible());
    panel_->HideAction()->trigger();
    QVERIFY(!panel_->isVisible());
    QCOMPARE(state_->VisValori.load(), 0);
  }
};

QTEST_MAIN(ValuesCopyTest)
#include "values_copy_test.moc"
