#pragma once
#include <array>
#include <string>

#include "engine/SharedState.hpp"

namespace vortema::figures {

// The contents of the data-entry rows and what follows from them: every change of a row's text
// is parsed at once into its ParamSlots entry, and rows 1 and 2 refresh the derived display of
// row 14. The window's panel and the headless host both keep their rows here.
using engine::kParamRows;
using engine::SharedState;

class DataEntryModel {
 public:
  static constexpr int kFieldChars = 15;  // what a row's text is read as

  explicit DataEntryModel(SharedState& state) : state_(state) {}

  // Rows 1..14; other rows are ignored.
  void SetRowText(int row, const std::string& text);
  void SetRowLabel(int row, const std::string& text);
  std::string RowText(int row) const;  // its first kFieldChars characters
  std::string FullRowText(int row) const;
  std::string RowLabel(int row) const;

  // The value of a row's text: the leading numeric part in C conventions, 0 when there is none.
  static double ParseRow(const std::string& text);

 private:
  void RefreshDerivedRow(int changedRow, double value);
  static std::size_t Index(int row) { return static_cast<std::size_t>(row); }
  static bool ValidRow(int row) { return row >= 1 && row <= kParamRows; }

  SharedState& state_;
  std::array<std::string, kParamRows + 1> texts_{};
  std::array<std::string, kParamRows + 1> labels_{};
};

}  // namespace vortema::figures
