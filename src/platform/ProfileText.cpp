#include "platform/ProfileText.hpp"

namespace vortema::platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::size_t ByteOrderMarkLength(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// One line of the text as byte offsets. `contentEnd` stops before the line's "\n" or "\r\n";
// `end` is where the next line starts. The last line may have no line end at all.
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
  bool HasLineEnd() const { return end != contentEnd; }
};

// Walks the lines of a text, the first one starting after a byte-order mark.
class LineWalker {
 public:
  explicit LineWalker(std::string_view text) : text_(text), pos_(ByteOrderMarkLength(text)) {}

  bool Next(Line& line) {
    if (pos_ >= text_.size()) return false;
    line.begin = pos_;
    const std::size_t newline = text_.find('\n', pos_);
    if (newline == std::string_view::npos) {
      line.contentEnd = line.end = text_.size();
    } else {
      const bool crlf = newline > pos_ && text_[newline - 1] == '\r';
      line.contentEnd = crlf ? newline - 1 : newline;
      line.end = newline + 1;
    }
    pos_ = line.end;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_;
};

enum class LineKind { Blank, SectionHeader, KeyValue, Other };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;       // section or key name, trimmed
  std::size_t afterEqual = 0;  // offset of the byte after '=' (key lines)
};

ParsedLine Parse(std::string_view text, const Line& line) {
  const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
  const std::string_view trimmed = Trim(content);
  ParsedLine parsed;
  if (trimmed.empty()) {
    parsed.kind = LineKind::Blank;
    return parsed;
  }
  if (trimmed.front() == '[') {
    const std::size_t close = trimmed.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      parsed.kind = LineKind::SectionHeader;
      parsed.name = Trim(trimmed.substr(1, close - 1));
      return parsed;
    }
  }
  const std::size_t equal = content.find('=');
  if (equal != std::string_view::npos) {
    const std::string_view key = Trim(content.substr(0, equal));
    if (!key.empty()) {
      parsed.kind = LineKind::KeyValue;
      parsed.name = key;
      parsed.afterEqual = line.begin + equal + 1;
    }
  }
  return parsed;
}

std::string_view LineEndStyle(std::string_view text) {
  const std::size_t newline = text.find('\n');
  if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') {
    return "\r\n";
  }
  return "\n";
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Length of the well-formed UTF-8 sequence starting at s[i], or 1 when there is none.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t length = 0;
  unsigned char secondMin = 0x80;
  unsigned char secondMax = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondMin = 0xA0;  // no overlong forms
    if (lead == 0xED) secondMax = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondMin = 0x90;
    if (lead == 0xF4) secondMax = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 1;
  }
  if (s.size() - i < length) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    const unsigned char min = (k == 1) ? secondMin : 0x80;
    const unsigned char max = (k == 1) ? secondMax : 0xBF;
    if (b < min || b > max) return 1;
  }
  return length;
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  bool inSection = false;
  LineWalker walker(text);
  Line line;
  while (walker.Next(line)) {
    const ParsedLine parsed = Parse(text, line);
    if (parsed.kind == LineKind::SectionHeader) {
      if (inSection) return std::nullopt;  // only the first section of that name counts
      inSection = EqualIgnoringCase(parsed.name, section);
    } else if (inSection && parsed.kind == LineKind::KeyValue &&
               EqualIgnoringCase(parsed.name, key)) {
      return Trim(text.substr(parsed.afterEqual, line.contentEnd - parsed.afterEqual));
    }
  }
  return std::nullopt;
}

bool IsStorableSectionName(std::string_view section) {
  section = Trim(section);
  return !section.empty() && !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IsStorableKeyName(std::string_view key) {
  key = Trim(key);
  return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
         key.front() != '[';
}

void SetProfileValue(std::string& text, std::string_view section, std::string_view key,
                     std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  value = value.substr(0, value.find_first_of("\r\n"));
  const std::string_view lineEnd = LineEndStyle(text);

  bool inSection = false;
  bool sectionFound = false;
  Line lastNonBlank;  // in the section; its header at least
  {
    LineWalker walker(text);
    Line line;
    while (walker.Next(line)) {
      const ParsedLine parsed = Parse(text, line);
      if (parsed.kind == LineKind::SectionHeader) {
        if (inSection) break;
        if (!sectionFound && EqualIgnoringCase(parsed.name, section)) {
          inSection = sectionFound = true;
          lastNonBlank = line;
        }
        continue;
      }
      if (!inSection) continue;
      if (parsed.kind != LineKind::Blank) lastNonBlank = line;
      if (parsed.kind == LineKind::KeyValue && EqualIgnoringCase(parsed.name, key)) {
        std::size_t valueBegin = parsed.afterEqual;
        while (valueBegin < line.contentEnd &&
               (text[valueBegin] == ' ' || text[valueBegin] == '\t')) {
          ++valueBegin;
        }
        text.replace(valueBegin, line.contentEnd - valueBegin, value);
        return;
      }
    }
  }

  std::string addition;
  if (sectionFound) {
    if (!lastNonBlank.HasLineEnd()) addition += lineEnd;
    addition.append(key).append("=").append(value).append(lineEnd);
    text.insert(lastNonBlank.end, addition);
    return;
  }
  if (text.size() > ByteOrderMarkLength(text) && text.back() != '\n') addition += lineEnd;
  addition.append("[").append(section).append("]").append(lineEnd);
  addition.append(key).append("=").append(value).append(lineEnd);
  text += addition;
}

std::string CutToCharacters(std::string_view text, std::size_t maxChars) {
  std::size_t pos = 0;
  for (std::size_t count = 0; count < maxChars && pos < text.size(); ++count) {
    pos += Utf8SequenceLength(text, pos);
  }
  return std::string(text.substr(0, pos));
}

}  // namespace vortema::platform
