/*
 * Reads and writes values by section and key in a settings file. Each Get call reads the whole
 * file again, finds the value and strips one pair of matching quotes. ProfileSectionValues reads
 * once for a set of keys and answers from memory. A write checks every name, then takes this
 * process's writer turn, reads the file, merges the new values into its bytes and replaces the
 * file only when the result differs. ResolveProfilePath turns a bare name into a path in the
 * user's configuration folder.
 */
#include "platform/Profile.hpp"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ProfileStorage.hpp"
#include "platform/ProfileText.hpp"

namespace vortema::platform {
namespace {

// Each write reads, changes and replaces the whole file. Two threads doing that at once (the
// window saving its settings while a figure saves its rows) would each lose the other's change,
// so the writers of this process take turns.
std::mutex& WriterTurn() {
  static std::mutex turn;
  return turn;
}

// Only a matching pair comes off: 'a' gives a, "a' stays as it is, and a lone quote stays.
std::string_view StripOnePairOfQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<std::string> ReadValue(std::string_view section, std::string_view key,
                                     const std::string& path) {
  std::string bytes;
  // A missing file and a failed read both give no value, so the caller's default applies.
  if (ReadProfileBytes(path, bytes) != ProfileReadResult::Read) return std::nullopt;
  const std::optional<std::string_view> value = FindProfileValue(bytes, section, key);
  if (!value) return std::nullopt;
  return std::string(StripOnePairOfQuotes(*value));
}

std::string StringFrom(const std::optional<std::string>& value, std::string_view defaultValue) {
  // Only the String form is cut to kProfileTextLimit characters, the default included; the Text
  // form keeps the whole value.
  return CutToCharacters(value ? std::string_view(*value) : defaultValue, kProfileTextLimit);
}

std::string TextFrom(const std::optional<std::string>& value, std::string_view defaultValue) {
  return value ? *value : std::string(defaultValue);
}

// Leading blanks, an optional sign and decimal digits; anything after them is ignored. The
// magnitude stops growing once it is past the int range, so no length of digits can overflow.
int ParseLeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Digits stop adding once the magnitude reaches INT_MAX + 2, which keeps it far inside long long
  // yet still beyond the int range, so the clamps below still apply. "-2147483648" gives magnitude
  // INT_MAX + 1 and returns INT_MIN exactly.
  constexpr long long kBeyondInt = static_cast<long long>(INT_MAX) + 2;
  long long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (magnitude < kBeyondInt) magnitude = magnitude * 10 + (text[i] - '0');
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT_MAX) return INT_MAX;
  if (signedValue < INT_MIN) return INT_MIN;
  return static_cast<int>(signedValue);
}

int IntFrom(const std::optional<std::string>& value, int defaultValue) {
  // A key present with an empty value gives the default, while text with no digits, such as "abc",
  // gives 0.
  if (!value || value->empty()) return defaultValue;
  return ParseLeadingInt(*value);
}

}  // namespace

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue, const std::string& path) {
  return StringFrom(ReadValue(section, key, path), defaultValue);
}

std::string GetProfileText(std::string_view section, std::string_view key,
                           std::string_view defaultValue, const std::string& path) {
  return TextFrom(ReadValue(section, key, path), defaultValue);
}

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue,
                  const std::string& path) {
  return IntFrom(ReadValue(section, key, path), defaultValue);
}

ProfileSectionValues::ProfileSectionValues(const std::string& path, std::string_view section,
                                           std::vector<std::string> keys)
    : keys_(std::move(keys)), values_(keys_.size()) {
  std::string bytes;
  if (ReadProfileBytes(path, bytes) != ProfileReadResult::Read) return;
  const std::vector<std::string_view> wanted(keys_.begin(), keys_.end());
  const std::vector<std::optional<std::string_view>> found =
      FindProfileValues(bytes, section, wanted);
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (found[i]) values_[i] = std::string(StripOnePairOfQuotes(*found[i]));
  }
}

const std::optional<std::string>& ProfileSectionValues::Value(std::string_view key) const {
  // A static empty value lets an unknown key still return a reference.
  static const std::optional<std::string> kNone;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    // With a key listed twice, the first slot answers.
    if (keys_[i] == key) return values_[i];
  }
  return kNone;
}

std::string ProfileSectionValues::GetString(std::string_view key,
                                            std::string_view defaultValue) const {
  return StringFrom(Value(key), defaultValue);
}

std::string ProfileSectionValues::GetText(std::string_view key,
                                          std::string_view defaultValue) const {
  return TextFrom(Value(key), defaultValue);
}

int ProfileSectionValues::GetInt(std::string_view key, int defaultValue) const {
  return IntFrom(Value(key), defaultValue);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path) {
  const ProfileEntry entry{std::string(section), std::string(key), std::string(value)};
  return WriteProfileStrings(std::span<const ProfileEntry>(&entry, 1), path);
}

bool WriteProfileStrings(std::span<const ProfileEntry> entries, const std::string& path) {
  for (const ProfileEntry& entry : entries) {
    // One unstorable name refuses the whole batch before anything is read or written.
    if (!IsStorableSectionName(entry.section) || !IsStorableKeyName(entry.key)) return false;
  }
  if (entries.empty()) return true;

  // The turn is held across the read, the merge and the replace, so no other writer of this
  // process changes the file in between.
  std::lock_guard<std::mutex> turn(WriterTurn());
  std::string bytes;
  const ProfileReadResult read = ReadProfileBytes(path, bytes);
  // Any result other than Failed goes on and merges into the bytes the read left.
  if (read == ProfileReadResult::Failed) return false;  // whatever is there stays there

  std::vector<ProfileValue> values;
  values.reserve(entries.size());
  for (const ProfileEntry& entry : entries)
    values.push_back({entry.section, entry.key, entry.value});
  const std::string after = WithProfileValues(bytes, values);
  // The file is left alone only when it was read and nothing changed; a file that was not read is
  // always written.
  if (read == ProfileReadResult::Read && after == bytes) return true;
  return ReplaceProfileBytes(path, after);
}

std::string ResolveProfilePath(std::string_view name) {
  // A name with a slash is used as a path unchanged. XDG_CONFIG_HOME counts only when it is
  // absolute, then HOME/.config. With neither, the bare name is returned, relative to the working
  // folder.
  if (name.find('/') != std::string_view::npos) return std::string(name);
  std::filesystem::path folder;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    folder = std::filesystem::path(configHome) / "vortema";
  } else if (home != nullptr && home[0] != '\0') {
    folder = std::filesystem::path(home) / ".config" / "vortema";
  } else {
    return std::string(name);
  }
  return (folder / std::string(name)).string();
}

}  // namespace vortema::platform
