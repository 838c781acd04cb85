// The data-entry panel when a figure puts into a row the text it already holds: the field sends
// no change signal then, yet the text must be parsed again and row 14 refreshed, as the headless
// host's rows do.
#include <QTest>
#include <QWidget>
#include <memory>

#include "engine/SharedState.hpp"
#include "figures/common/DataEntryModel.hpp"
#include "ui/DataEntryPanel.hpp"

using namespace vortema;

class DataEntryRewriteTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    owner_ = std::make_unique<QWidget>();
    owner_->show();
  }
  void cleanup() { owner_.reset(); }

  void TheSameTextAgainRefreshesRowFourteen() {
    engine::SharedState state;
    ui::DataEntryPanel panel(owner_.get(), state);
    panel.ShowPanel();
    // What the headless rows show for the same sequence.
    engine::SharedState headlessState;
    figures::DataEntryModel headless(headlessState);

    // A figure loads its rows; the user then types into row 1, which takes row 14 over.
    panel.SetRowText(1, "0.5");
    panel.SetRowText(2, "10");
    headless.SetRowText(1, "0.5");
    headless.SetRowText(2, "10");
    panel.ValueField(1)->selectAll();
    QTest::keyClicks(panel.ValueField(1), "0");
    headless.SetRowText(1, "0");
    QCOMPARE(panel.LabelField(14)->text(), QStringLiteral(" Angolo"));

    // The next run loads the same texts: row 2, written last, is what row 14 shows.
    struct Write {
      int row;
      const char* text;
      const char* label;
    };
    const Write writes[] = {{1, "0", " Angolo"},
                            {2, "10", " a'/a"},
                            {2, "10", " a'/a"},
                            {1, "0", " Angolo"},
                            {1, "0", " Angolo"}};
    for (const Write& w : writes) {
      panel.SetRowText(w.row, w.text);
      headless.SetRowText(w.row, w.text);
      QCOMPARE(panel.LabelField(14)->text(), QString::fromLatin1(w.label));
      QCOMPARE(panel.ValueField(14)->text(), QString::fromStdString(headless.FullRowText(14)));
      QCOMPARE(panel.Model().RowLabel(14), headless.RowLabel(14));
    }
  }

  // Each text a figure puts in is parsed again: the slot holds that text's value afterwards,
  // whatever it held before.
  void TheSameTextAgainIsParsedAgain() {
    engine::SharedState state;
    ui::DataEntryPanel panel(owner_.get(), state);
    panel.SetRowText(5, "12.5");
    state.ParamSlots[5] = 0;
    panel.SetRowText(5, "12.5");
    QCOMPARE(state.ParamSlots[5].load(), 12.5);
  }

 private:
  std::unique_ptr<QWidget> owner_;
};

QTEST_MAIN(DataEntryRewriteTest)
#include "data_entry_rewrite_test.moc"
