// The INI text in memory: the one-pass lookups and batch writes against the plain definitions
// (a line-by-line reading, and SetProfileValue applied one value at a time), on texts made of
// the lines that make INI files tricky.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/ProfileText.hpp"

namespace vortema::platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The definition, read line by line: the first key line of the first section of that name.
std::optional<std::string> ReadLineByLine(std::string_view text, std::string_view section,
                                          std::string_view key) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view trimmed = Trim(line);
    const std::size_t close = trimmed.rfind(']');
    if (trimmed.starts_with('[') && close != std::string_view::npos && close > 0) {
      if (inSection) return std::nullopt;
      inSection = SameIgnoringCase(Trim(trimmed.substr(1, close - 1)), Trim(section));
      continue;
    }
    const std::size_t equal = line.find('=');
    if (inSection && equal != std::string_view::npos &&
        SameIgnoringCase(Trim(line.substr(0, equal)), Trim(key)) &&
        !Trim(line.substr(0, equal)).empty()) {
      return std::string(Trim(line.substr(equal + 1)));
    }
  }
  return std::nullopt;
}

// Random texts made of lines that look like headers, keys, comments and junk, with every kind
// of line end, a byte-order mark or not, and a last line with or without its line end.
class TrickyTexts {
 public:
  explicit TrickyTexts(unsigned seed) : random_(seed) {}

  std::string Text() {
    static const std::array<const char*, 24> kLines = {
        "[S]",   " [ s ] ", "[T]", "[t]x", "[S",         "[]",     "S]",      "[U]",
        "k=1",   " K = 2 ", "k=",  "j=3",  "J =  \"q\"", "k==4",   "=5",      "[k]=6",
        "; k=7", "",        "   ", "\t",   "junk",       "[S]] z", "j\t=\t8", "u=9",
    };
    static const std::array<const char*, 4> kEnds = {"\n", "\r\n", "\r", "\r\r\n"};
    std::string text = Pick(4) == 0 ? "\xEF\xBB\xBF" : "";
    const int lines = Pick(12);
    for (int i = 0; i < lines; ++i) {
      text += kLines[static_cast<std::size_t>(Pick(kLines.size()))];
      if (i + 1 < lines || Pick(2) == 0)
        text += kEnds[static_cast<std::size_t>(Pick(3) == 0 ? Pick(4) : 0)];
    }
    return text;
  }
  std::string_view Section() {
    static const std::array<const char*, 5> kSections = {"S", "s", " T ", "U", "New"};
    return kSections[static_cast<std::size_t>(Pick(kSections.size()))];
  }
  std::string_view Key() {
    static const std::array<const char*, 6> kKeys = {"k", "K", "j", " u ", "new", "Other"};
    return kKeys[static_cast<std::size_t>(Pick(kKeys.size()))];
  }
  std::string_view Value() {
    static const std::array<const char*, 7> kValues = {"v",    "",   "  lead", "x y ",
                                                       "2\nz", "\t", "w"};
    return kValues[static_cast<std::size_t>(Pick(kValues.size()))];
  }

 private:
  int Pick(std::size_t n) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(random_);
  }
  std::mt19937 random_;
};

TEST(ProfileText, LookupsAgreeWithTheLineByLineReading) {
  TrickyTexts texts(7);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = texts.Text();
    const std::string_view section = texts.Section();
    const std::vector<std::string_view> keys = {texts.Key(), texts.Key(), texts.Key()};
    const auto found = FindProfileValues(text, section, keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::optional<std::string> expected = ReadLineByLine(text, section, keys[i]);
      const std::optional<std::string_view> single = FindProfileValue(text, section, keys[i]);
      ASSERT_EQ(found[i].has_value(), expected.has_value()) << testing::PrintToString(text);
      ASSERT_EQ(single.has_value(), expected.has_value()) << testing::PrintToString(text);
      if (expected) {
        EXPECT_EQ(*found[i], *expected) << testing::PrintToString(text);
        EXPECT_EQ(*single, *expected) << testing::PrintToString(text);
      }
    }
  }
}

TEST(ProfileText, ABatchWritesWhatOneValueAtATimeWould) {
  TrickyTexts texts(11);
  for (int round = 0; round < 5000; ++round) {
    const std::string text = texts.Text();
    std::vector<ProfileValue> values(static_cast<std::size_t>(round % 6));
    std::string oneAtATime = text;
    for (ProfileValue& v : values) {
      v = {texts.Section(), texts.Key(), texts.Value()};
      SetProfileValue(oneAtATime, v.section, v.key, v.value);
    }
    ASSERT_EQ(WithProfileValues(text, values), oneAtATime)
        << testing::PrintToString(text) << " with " << values.size() << " values";
  }
}

// The cases the random texts are least likely to meet.
TEST(ProfileText, ABatchKeepsLineEndsAtTheEndOfTheText) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"last section without a final line end", "[A]\r\nx=1\r\n[S]\r\nk=1"},
      {"only a header, no line end at all", "[S]"},
      {"a lone CR as the only line end", "[S]\rk=1\r"},
      {"trailing blanks without a line end", "[S]\nk=1\n  \t"},
      {"byte-order mark alone", "\xEF\xBB\xBF"},
  };
  const ProfileValue values[] = {
      {"S", "k", "2"}, {"T", "a", "1"}, {"s", "n", "3"}, {"T", "b", "  2"}, {"S", "N", "4"},
  };
  for (const Case& c : cases) {
    std::string oneAtATime = c.text;
    for (const ProfileValue& v : values) SetProfileValue(oneAtATime, v.section, v.key, v.value);
    EXPECT_EQ(WithProfileValues(c.text, values), oneAtATime) << c.name;
  }
}

// The point of the one-pass forms: a section at the end of a text of millions of lines that are
// nothing to the program is found without reading those lines one by one, and a batch copies
// the text once. (The cost itself is measured by the settings benchmark.)
TEST(ProfileText, FindsAndWritesPastMillionsOfForeignLines) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "[Altro" + std::to_string(i) + "]\nk=x\n\n";
  text += "[S]\nk=1\n";
  const std::string_view keys[] = {"k", "missing"};
  const auto found = FindProfileValues(text, "s", keys);
  EXPECT_EQ(found[0], std::optional<std::string_view>("1"));
  EXPECT_EQ(found[1], std::nullopt);
  const ProfileValue values[] = {{"S", "k", "2"}, {"S", "n", "3"}, {"New", "a", "b"}};
  const std::string after = WithProfileValues(text, values);
  EXPECT_EQ(after.substr(0, text.size() - 8), text.substr(0, text.size() - 8));
  EXPECT_EQ(after.substr(text.size() - 8), "[S]\nk=2\nn=3\n[New]\na=b\n");
}

}  // namespace
}  // namespace vortema::platform
