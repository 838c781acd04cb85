#include "settings/Settings.hpp"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/ProfileText.hpp"

namespace vortema::settings {
namespace {

using platform::ProfileEntry;
using platform::ProfileFile;

// The file stores the axes as offsets from the canvas centre (centre - origin, so that a positive
// "AssiX" puts them left of the centre). Hand-edited values may be anything: the arithmetic is
// done wide and the result held to int.
int CentreMinus(int canvasSize, int value) {
  const long long result = static_cast<long long>(canvasSize / 2) - value;
  return static_cast<int>(std::clamp<long long>(result, INT_MIN, INT_MAX));
}

// Everything a load reads from "SETTAGGI", so that the file is read once for all of it.
std::vector<std::string> GeneralKeys() {
  std::vector<std::string> keys{"Voce"};
  for (int row = 1; row <= kGeneralRowCount; ++row) keys.push_back(RowKey(row));
  for (const char* key :
       {"Delay", "Passo", "Orario", "Assi", "AssiX", "AssiY", "StellaVatronica"}) {
    keys.emplace_back(key);
  }
  return keys;
}

ProfileEntry GeneralEntry(std::string_view key, int value) {
  return ProfileEntry{std::string(kGeneralSection), std::string(key), std::to_string(value)};
}

std::string StoredRowText(const std::string& text) {
  return platform::CutToCharacters(text, kStoredRowTextLimit);
}

}  // namespace

std::string RowKey(int row) { return "Edit" + std::to_string(row); }

void SettingsLoad(const ProfileFile& file, GeneralSettings& settings, int canvasWidth,
                  int canvasHeight, RowFields* rows) {
  const platform::ProfileSectionValues general = file.ReadSection(kGeneralSection, GeneralKeys());
  settings.Voce = general.GetInt("Voce", 1);
  if (rows != nullptr) {
    for (int row = 1; row <= kGeneralRowCount; ++row) {
      rows->SetRowText(row, general.GetString(RowKey(row), kDefaultRowText));
    }
  }
  // The spin buttons keep these in range; a hand-edited file must not hand the pacing a negative
  // or hour-long delay.
  settings.Delay = std::clamp(general.GetInt("Delay", 1), kDelayMin, kDelayMax);
  settings.Passo = std::clamp(general.GetInt("Passo", 5), kPassoMin, kPassoMax);
  settings.Orario = general.GetInt("Orario", 1);
  settings.Assi = general.GetInt("Assi", 0);
  settings.OriginX = CentreMinus(canvasWidth, general.GetInt("AssiX", 0));
  settings.OriginY = CentreMinus(canvasHeight, general.GetInt("AssiY", 0));
  settings.StellaVatronica = general.GetInt("StellaVatronica", 0);
}

void SettingsSave(const ProfileFile& file, const GeneralSettings& settings, int canvasWidth,
                  int canvasHeight, RowFields& rows) {
  // One read and one replacement of the file for the whole section, in the order of the keys in
  // a new file.
  std::vector<ProfileEntry> entries;
  entries.push_back(GeneralEntry("Voce", settings.Voce));
  for (int row = 1; row <= kGeneralRowCount; ++row) {
    entries.push_back(
        ProfileEntry{std::string(kGeneralSection), RowKey(row), StoredRowText(rows.RowText(row))});
  }
  entries.push_back(GeneralEntry("Delay", settings.Delay));
  entries.push_back(GeneralEntry("Passo", settings.Passo));
  entries.push_back(GeneralEntry("Orario", settings.Orario));
  entries.push_back(GeneralEntry("Assi", settings.Assi));
  entries.push_back(GeneralEntry("VisValori", settings.VisValori));
  entries.push_back(GeneralEntry("AssiX", CentreMinus(canvasWidth, settings.OriginX)));
  entries.push_back(GeneralEntry("AssiY", CentreMinus(canvasHeight, settings.OriginY)));
  entries.push_back(GeneralEntry("MuoveAssi", settings.MuoveAssi));
  file.WriteStrings(entries);  // a failed write keeps the previous settings, silently
}

std::string LoadRowText(const ProfileFile& file, std::string_view section, int row) {
  return file.GetString(section, RowKey(row), kDefaultRowText);
}

std::vector<std::string> LoadRowTexts(const ProfileFile& file, std::string_view section,
                                      int rowCount) {
  std::vector<std::string> keys;
  for (int row = 1; row <= rowCount; ++row) keys.push_back(RowKey(row));
  const platform::ProfileSectionValues values = file.ReadSection(section, keys);
  std::vector<std::string> texts;
  for (const std::string& key : keys) texts.push_back(values.GetString(key, kDefaultRowText));
  return texts;
}

void SaveRowText(const ProfileFile& file, std::string_view section, int row,
                 const std::string& text) {
  file.WriteString(section, RowKey(row), StoredRowText(text));
}

void SaveRowTexts(const ProfileFile& file, std::string_view section,
                  const std::vector<std::string>& texts) {
  std::vector<platform::ProfileEntry> entries;
  entries.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    entries.push_back(
        {std::string(section), RowKey(static_cast<int>(i) + 1), StoredRowText(texts[i])});
  }
  file.WriteStrings(entries);
}

}  // namespace vortema::settings
