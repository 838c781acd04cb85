/*
 * Keeps the text and label of each data-entry row, indexed directly by row number with slot 0
 * unused. A text change on rows 1..13 is parsed at once into the matching ParamSlots entry. Rows 1
 * and 2 also rewrite row 14, a derived display holding the other form of the same angle.
 */
#include "figures/common/DataEntryModel.hpp"

#include <cmath>

#include "figures/common/SpiralConstants.hpp"
#include "platform/CFormat.hpp"
#include "platform/NumberText.hpp"
#include "platform/ProfileText.hpp"

namespace vortema::figures {

double DataEntryModel::ParseRow(const std::string& text) {
  // Only the first kFieldChars (15) characters count, so anything typed past them never changes
  // the value.
  return platform::ParseLeadingDouble(platform::CutToCharacters(text, kFieldChars));
}

void DataEntryModel::SetRowText(int row, const std::string& text) {
  if (!ValidRow(row)) return;
  texts_[Index(row)] = text;
  // Row 14 is the derived display: its text is stored but feeds no slot and triggers no refresh.
  if (row <= 13) {
    const double value = ParseRow(text);
    state_.ParamSlots[Index(row)] = value;
    RefreshDerivedRow(row, value);
  }
}

void DataEntryModel::SetRowLabel(int row, const std::string& text) {
  if (ValidRow(row)) labels_[Index(row)] = text;
}

std::string DataEntryModel::RowText(int row) const {
  return platform::CutToCharacters(FullRowText(row), kFieldChars);
}

std::string DataEntryModel::FullRowText(int row) const {
  return ValidRow(row) ? texts_[Index(row)] : std::string();
}

std::string DataEntryModel::RowLabel(int row) const {
  return ValidRow(row) ? labels_[Index(row)] : std::string();
}

// Row 1 as a ratio shows the opening angle it stands for; row 2 as an angle shows its ratio.
void DataEntryModel::RefreshDerivedRow(int changedRow, double value) {
  const double m = LimitAngle();
  if (changedRow == 1) {
    // Ratio to angle, m (1 - value): a ratio of 0.978375273747 gives about 1.12075 degrees, and a
    // ratio of 0 gives the full 51.827292.
    texts_[14] = platform::CFormat("%14.13lf", m * (1 - value) * kRadToDeg);
    labels_[14] = " Angolo";
  } else if (changedRow == 2) {
    const double a = value * kDegToRad;
    // Angle to ratio, the inverse (m - a) / m: 51.827292 degrees gives about 0.
    texts_[14] = platform::CFormat("%14.13lf", (m - a) / m);
    labels_[14] = " a'/a";
  }
}

}  // namespace vortema::figures
