/*
 * Tests that DataEntryModel parses each row's leading number into its shared parameter slot, keeps
 * the row's whole text, and shows at most 15 characters of it. Every write of row 1 or row 2
 * rebuilds derived row 14: after row 2 it is labelled " a'/a", after row 1 " Angolo". Numbers are
 * read and written with a decimal point under any locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "figures/common/DataEntryModel.hpp"

namespace vortema::figures {
using namespace vortema::engine;
namespace {

TEST(DataEntryModel, RowsParseTheirLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Parsing stops at the first character that cannot continue a number. Text with no leading
  // number gives 0, an overflowing one gives HUGE_VAL, and "0x10" is read as hex. Only 15
  // characters are read, so the 19-digit row gives 123456789012345.
  const Case cases[] = {
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"  -3.5e2x", -350},
      {"1e400", HUGE_VAL},
      {"0x10", 16},
      {"1234567890123456789", 123456789012345.0},  // 15 chars read
  };
  SharedState state;
  DataEntryModel model(state);
  for (const Case& c : cases) {
    model.SetRowText(5, c.text);
    EXPECT_EQ(state.ParamSlots[5].load(), c.value) << c.text;
    // The stored text stays whole even when the parsed value is cut short.
    EXPECT_EQ(model.FullRowText(5), c.text);
  }
}

TEST(DataEntryModel, RowsOneAndTwoRefreshTheDerivedRow) {
  SharedState state;
  DataEntryModel model(state);
  model.SetRowText(2, "51.827292");
  EXPECT_EQ(model.RowLabel(14), " a'/a");
  EXPECT_NEAR(std::stod(model.RowText(14)), 0.0, 1e-7);
  EXPECT_EQ(model.RowText(14).size(), 15u);  // "%14.13lf" of a small value: "0.0000000..."
  // Writing row 1 switches row 14 from the ratio to the angle.
  model.SetRowText(1, "0");
  EXPECT_EQ(model.RowLabel(14), " Angolo");
  EXPECT_NEAR(std::stod(model.FullRowText(14)), 51.8272924, 1e-6);
  model.SetRowText(3, "7");                   // other rows leave it alone
  model.SetRowText(4, "àèìòù0123456789xyz");  // characters, not bytes, are counted
  EXPECT_EQ(model.RowText(4), "àèìòù0123456789");
  EXPECT_EQ(model.RowLabel(14), " Angolo");
  EXPECT_EQ(state.ParamSlots[14].load(), 0.0);  // nobody reads row 14
}

// A figure putting back the text a row already holds still makes that row the one row 14 shows.
TEST(DataEntryModel, EveryWriteOfRowOneOrTwoRefreshesTheDerivedRow) {
  SharedState state;
  DataEntryModel model(state);
  model.SetRowText(1, "0");
  model.SetRowText(2, "10");
  const std::string ratio = model.FullRowText(14);
  model.SetRowText(1, "0");
  EXPECT_EQ(model.RowLabel(14), " Angolo");
  model.SetRowText(2, "10");
  EXPECT_EQ(model.RowLabel(14), " a'/a");
  EXPECT_EQ(model.FullRowText(14), ratio);
}

TEST(DataEntryModel, NumbersKeepTheirPointUnderAnItalianDesktop) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The name is copied because the string setlocale returns may be overwritten by the next call.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "it_IT.UTF-8")) GTEST_SKIP() << "it_IT.UTF-8 is not installed";
  SharedState state;
  DataEntryModel model(state);
  model.SetRowText(2, "51.827292");
  EXPECT_EQ(state.ParamSlots[2].load(), 51.827292);
  model.SetRowText(1, "0.5");
  EXPECT_EQ(model.FullRowText(14).find(','), std::string::npos);
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace vortema::figures
