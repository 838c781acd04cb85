#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The INI text itself, held in memory: finding a key's value and changing it while every other
// byte of the file (comments, blank lines, line ends, a byte-order mark, junk) stays as it was.
//
// The format is the classic private-profile one: "[Section]" lines open a section, "Key=Value"
// lines belong to the section above them; names are matched without regard to ASCII case and
// with surrounding blanks ignored; only the first section of a name counts, and in it only the
// first line of a key. Lines that are neither (no '=' and no brackets) are kept but mean nothing.
namespace vortema::platform {

// The value of `key` in the first section named `section`, trimmed of surrounding blanks (quotes
// are left alone), or nothing when the section or the key is missing.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// The same for several keys of one section, in one pass over it: one answer per key, in order.
std::vector<std::optional<std::string_view>> FindProfileValues(
    std::string_view text, std::string_view section, std::span<const std::string_view> keys);

// Whether a name can be written so that it reads back as the same name: not blank, on one line,
// and no character that would end it early (']' in a section, '=' in a key, a key that would
// read as a section header).
bool IsStorableSectionName(std::string_view section);
bool IsStorableKeyName(std::string_view key);

// Sets `key` in the first section named `section` to `value`:
// - an existing key line keeps everything up to the blanks after its '=' and gets the new value;
// - a missing key is added after the last non-blank line of its section;
// - a missing section is appended at the end of the text, with the key under it.
// New lines use the text's line-end style (CRLF when its first line end is CRLF, else LF). The
// value is one line: it is cut at its first line break, so that it can never add lines of its
// own. Names must satisfy IsStorableSectionName / IsStorableKeyName (the caller checks).
void SetProfileValue(std::string& text, std::string_view section, std::string_view key,
                     std::string_view value);

// One value to set.
struct ProfileValue {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

// The text after SetProfileValue has set each of `values` in turn, byte for byte, but made in
// one pass: the sections written to are found once each, and the rest of the text is copied
// once, however many values are set. (SetProfileValue one by one costs a pass over the whole text
// per value, which a settings file of many megabytes makes slow.)
std::string WithProfileValues(std::string_view text, std::span<const ProfileValue> values);

// The first `maxChars` characters of `text`: a well-formed UTF-8 sequence counts as one
// character and is never split; any other byte counts as one character on its own.
std::string CutToCharacters(std::string_view text, std::size_t maxChars);

}  // namespace vortema::platform
