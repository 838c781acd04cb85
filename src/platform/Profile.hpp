#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The private-profile functions: small INI files read and written one key at a time.
//
// Reading: sections and keys are matched without regard to ASCII case and with surrounding
// blanks ignored; the value of the first matching key in the first matching section is taken,
// trimmed of surrounding blanks and of one pair of matching surrounding quotes, and cut to
// kProfileTextLimit characters (the readers' 30-character buffers). Every read reads the file
// again, so a change made by anyone else is seen at once; a load of many keys of one section
// reads it once for all of them (ProfileSectionValues).
//
// Writing: one key's value changes and every other byte of the file stays as it was. The file
// is replaced whole through a temporary file and a rename, so it is never seen half written;
// when that fails the old file is left untouched and the write answers false.
namespace vortema::platform {

// At most this many characters of a value are read.
inline constexpr std::size_t kProfileTextLimit = 29;

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue, const std::string& path);

// The same without the cut: the whole value, for texts of the program's own that can be long (a
// folder's path), never for the figures' rows.
std::string GetProfileText(std::string_view section, std::string_view key,
                           std::string_view defaultValue, const std::string& path);

// A missing key (or an empty value) gives `defaultValue`. Otherwise the value's leading sign and
// decimal digits, 0 when there are none, held to the range of int.
int GetProfileInt(std::string_view section, std::string_view key, int defaultValue,
                  const std::string& path);

// Several keys of one section read at once: one read of the file and one pass over the section,
// however large the file. Each answer is what the Get function of the same name would have given
// at that moment. Keys not named here answer their default.
class ProfileSectionValues {
 public:
  ProfileSectionValues(const std::string& path, std::string_view section,
                       std::vector<std::string> keys);

  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  std::string GetText(std::string_view key, std::string_view defaultValue) const;
  int GetInt(std::string_view key, int defaultValue) const;

 private:
  const std::optional<std::string>& Value(std::string_view key) const;

  std::vector<std::string> keys_;
  std::vector<std::optional<std::string>> values_;  // quotes stripped, not yet cut
};

// Sets the key's value; adds the key at the end of its section, or the section at the end of the
// file, when missing; creates the file and its folder on the first write. A value is one line:
// it is cut at its first line break. False when the file could not be written (the old file is
// then untouched) or the names cannot be stored in an INI file (blank, several lines, a ']' in
// a section name, a '=' in a key name).
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path);

// One value to write, for several writes at once.
struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
};

// Writes the entries in order, as WriteProfileString would one after another, but reads and
// replaces the file only once: all of them are written or (on failure) none.
bool WriteProfileStrings(std::span<const ProfileEntry> entries, const std::string& path);

// Where a profile name lives: a name with a '/' is a path and is used as it is; a bare name is
// in the program's own settings folder, $XDG_CONFIG_HOME/vortema/ when that variable holds an
// absolute path, else $HOME/.config/vortema/, else the current folder.
std::string ResolveProfilePath(std::string_view name);

// One profile file, named once and passed around.
class ProfileFile {
 public:
  // `name` as for ResolveProfilePath.
  explicit ProfileFile(std::string_view name) : path_(ResolveProfilePath(name)) {}

  const std::string& Path() const { return path_; }

  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const {
    return GetProfileString(section, key, defaultValue, path_);
  }
  std::string GetText(std::string_view section, std::string_view key,
                      std::string_view defaultValue) const {
    return GetProfileText(section, key, defaultValue, path_);
  }
  int GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    return GetProfileInt(section, key, defaultValue, path_);
  }
  bool WriteString(std::string_view section, std::string_view key, std::string_view value) const {
    return WriteProfileString(section, key, value, path_);
  }
  bool WriteStrings(std::span<const ProfileEntry> entries) const {
    return WriteProfileStrings(entries, path_);
  }
  ProfileSectionValues ReadSection(std::string_view section, std::vector<std::string> keys) const {
    return ProfileSectionValues(path_, section, std::move(keys));
  }

 private:
  std::string path_;
};

}  // namespace vortema::platform
