#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Profile.hpp"

// Vatrone.INI: the general settings in the section "SETTAGGI", read at start-up and written at a
// confirmed exit, and one section per figure holding the text of its data-entry rows.
namespace vortema::settings {

inline constexpr std::string_view kSettingsFileName = "Vatrone.INI";

inline constexpr std::string_view kGeneralSection = "SETTAGGI";
inline constexpr std::string_view kTetraspiraleSection = "Spirale4";
inline constexpr std::string_view kPropagationSection = "Spirale";  // all six variants share it
inline constexpr std::string_view kBSymmSection = "BSymm";
inline constexpr std::string_view kComposizioneSection = "Composiz";
inline constexpr std::string_view kStarSection = "StellaVatronica";
inline constexpr std::string_view kRadiantSection = "StellaFloreale";

// Rows 1 to 11 of the data-entry panel are kept in "SETTAGGI" too.
inline constexpr int kGeneralRowCount = 11;
// A row's text is stored with at most this many characters (the field is read into 16 bytes)...
inline constexpr std::size_t kStoredRowTextLimit = 15;
// ...and read back with at most platform::kProfileTextLimit.
inline constexpr std::string_view kDefaultRowText = "0.0";

// The ranges the panels' spin buttons keep; values read from the file are held to them too.
inline constexpr int kDelayMin = 0;
inline constexpr int kDelayMax = 99;
inline constexpr int kPassoMin = 1;
inline constexpr int kPassoMax = 50;

// The general settings as plain values; the program copies them to and from its shared state.
struct GeneralSettings {
  int Voce = 1;
  int Delay = 1;   // tenths of a second between steps
  int Passo = 5;   // pixels per move of the axes
  int Orario = 1;  // 1 clockwise, 0 anticlockwise
  int Assi = 0;    // axes shown
  int OriginX = 0;
  int OriginY = 0;
  int StellaVatronica = 0;  // enables the star figure's menu entry; set by hand in the file
  int VisValori = 0;        // values panel shown (written, never read back)
  int MuoveAssi = 0;        // axes panel shown (written, never read back)
};

// The value fields of the data-entry panel's rows, numbered from 1.
class RowFields {
 public:
  virtual ~RowFields() = default;
  virtual std::string RowText(int row) = 0;
  virtual void SetRowText(int row, const std::string& text) = 0;
};

// The key of a row: "Edit1", "Edit2", ...
std::string RowKey(int row);

// Reads "SETTAGGI" into `settings` and, when `rows` is given, rows 1 to 11 into their fields.
// Missing values take their defaults; Origin is the canvas centre moved by the stored offsets.
void SettingsLoad(const platform::ProfileFile& file, GeneralSettings& settings, int canvasWidth,
                  int canvasHeight, RowFields* rows);

// Writes "SETTAGGI" (everything but "StellaVatronica", which only the user sets) and rows 1 to
// 11 from their fields. A failure to write is not reported: the old file stays as it was.
void SettingsSave(const platform::ProfileFile& file, const GeneralSettings& settings,
                  int canvasWidth, int canvasHeight, RowFields& rows);

// One row of a figure's section: "0.0" when missing, at most 29 characters.
std::string LoadRowText(const platform::ProfileFile& file, std::string_view section, int row);
// Rows 1 to `rowCount` of a figure's section, as LoadRowText gives each, with one read of the file.
std::vector<std::string> LoadRowTexts(const platform::ProfileFile& file, std::string_view section,
                                      int rowCount);
// Stores the first 15 characters of a row's text; failures are not reported.
void SaveRowText(const platform::ProfileFile& file, std::string_view section, int row,
                 const std::string& text);
// Stores rows 1, 2, ... from `texts` (first 15 characters each) in one replacement of the file.
void SaveRowTexts(const platform::ProfileFile& file, std::string_view section,
                  const std::vector<std::string>& texts);

}  // namespace vortema::settings
