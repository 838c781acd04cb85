#include "platform/ProfileText.hpp"

#include <algorithm>
#include <vector>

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
  explicit LineWalker(std::string_view text)
      : text_(text), pos_(ByteOrderMarkLength(text)), end_(text.size()) {}
  // The lines from `begin` (a line start) to `end` (a line start or the end of the text).
  LineWalker(std::string_view text, std::size_t begin, std::size_t end)
      : text_(text), pos_(begin), end_(end) {}

  bool Next(Line& line) {
    if (pos_ >= end_) return false;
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
  std::size_t end_;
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

// The line that runs from `lineStart` through `pos` to the next line end.
Line LineAt(std::string_view text, std::size_t lineStart, std::size_t pos) {
  Line line;
  line.begin = lineStart;
  const std::size_t newline = text.find('\n', pos);
  if (newline == std::string_view::npos) {
    line.contentEnd = line.end = text.size();
  } else {
    line.contentEnd = (newline > lineStart && text[newline - 1] == '\r') ? newline - 1 : newline;
    line.end = newline + 1;
  }
  return line;
}

// The next section header at or after `from`, which must be the start of a line. Only lines
// whose first non-blank byte is '[' can be headers, so the search jumps from one '[' to the next
// and never looks at the other lines one by one: a file of millions of lines the program does
// not know costs little more than a memchr over it.
bool NextHeader(std::string_view text, std::size_t from, Line& header, std::string_view& name) {
  std::size_t pos = from;
  while (pos < text.size()) {
    const std::size_t bracket = text.find('[', pos);
    if (bracket == std::string_view::npos) return false;
    std::size_t start = bracket;
    while (start > pos && IsBlank(text[start - 1])) --start;
    const bool atLineStart = start == pos || text[start - 1] == '\n';
    // No later '[' of this line starts a line either.
    const Line line = LineAt(text, atLineStart ? start : bracket, bracket);
    if (atLineStart) {
      const ParsedLine parsed = Parse(text, line);
      if (parsed.kind == LineKind::SectionHeader) {
        header = line;
        name = parsed.name;
        return true;
      }
    }
    pos = line.end;
  }
  return false;
}

// Where the first section of a name lies: its header line, and the end of its last line (the
// start of the next header line, or the end of the text).
struct SectionSpan {
  Line header;
  std::size_t end = 0;
};

std::optional<SectionSpan> FindSection(std::string_view text, std::string_view section) {
  Line header;
  std::string_view name;
  for (std::size_t from = ByteOrderMarkLength(text); NextHeader(text, from, header, name);
       from = header.end) {
    if (!EqualIgnoringCase(name, section)) continue;
    SectionSpan span;
    span.header = header;
    Line next;
    span.end = NextHeader(text, header.end, next, name) ? next.begin : text.size();
    return span;
  }
  return std::nullopt;
}

// One value as the successive writes of `values` leave it, starting from `current` (the text
// after a key line's '='): each write keeps the blanks that follow the '=' and replaces the
// rest of the line.
std::string AfterWrites(std::string_view current, const std::vector<std::string_view>& values) {
  std::string text(current);
  for (const std::string_view value : values) {
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    text.replace(begin, std::string::npos, value);
  }
  return text;
}

std::string_view OneLine(std::string_view value) {
  return value.substr(0, value.find_first_of("\r\n"));
}

}  // namespace

std::vector<std::optional<std::string_view>> FindProfileValues(
    std::string_view text, std::string_view section, std::span<const std::string_view> keys) {
  std::vector<std::optional<std::string_view>> values(keys.size());
  const std::optional<SectionSpan> span = FindSection(text, Trim(section));
  if (!span) return values;
  std::vector<std::string_view> wanted(keys.begin(), keys.end());
  for (std::string_view& key : wanted) key = Trim(key);
  std::size_t missing = keys.size();
  LineWalker walker(text, span->header.end, span->end);
  Line line;
  while (missing > 0 && walker.Next(line)) {
    const ParsedLine parsed = Parse(text, line);
    if (parsed.kind != LineKind::KeyValue) continue;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      if (values[i] || !EqualIgnoringCase(parsed.name, wanted[i])) continue;
      values[i] = Trim(text.substr(parsed.afterEqual, line.contentEnd - parsed.afterEqual));
      --missing;
    }
  }
  return values;
}

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
  return FindProfileValues(text, section, std::span<const std::string_view>(&key, 1)).front();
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

namespace {

// What a batch of writes does to one section: its keys in the order they were first written,
// each with every value written to it, in order.
struct KeyWrites {
  std::string_view key;
  std::vector<std::string_view> values;
  std::optional<Line> line;  // its first line in the section, when it has one
  std::size_t afterEqual = 0;
};

struct SectionWrites {
  std::string_view section;
  std::optional<SectionSpan> span;  // nothing: a new section, added at the end
  std::vector<KeyWrites> keys;
};

// Finds, in one pass over the section, the first line of each key written to it, and the end of
// its last non-blank line (where new keys go).
std::size_t LocateKeys(std::string_view text, SectionWrites& writes) {
  std::size_t insertAt = writes.span->header.end;
  std::size_t missing = writes.keys.size();
  LineWalker walker(text, writes.span->header.end, writes.span->end);
  Line line;
  while (walker.Next(line)) {
    const ParsedLine parsed = Parse(text, line);
    if (parsed.kind == LineKind::Blank) continue;
    insertAt = line.end;
    if (parsed.kind != LineKind::KeyValue || missing == 0) continue;
    for (KeyWrites& key : writes.keys) {
      if (key.line || !EqualIgnoringCase(parsed.name, key.key)) continue;
      key.line = line;
      key.afterEqual = parsed.afterEqual;
      --missing;
      break;
    }
  }
  return insertAt;
}

// One replacement of the original text: [begin, end) becomes `text`.
struct Splice {
  std::size_t begin;
  std::size_t end;
  std::string text;
};

}  // namespace

std::string WithProfileValues(std::string_view text, std::span<const ProfileValue> values) {
  // A text whose only line ends in a lone CR changes its line-end style half way through a
  // batch; that rare file is written one value at a time.
  if (!values.empty() && text.find('\n') == std::string_view::npos && !text.empty() &&
      text.back() == '\r') {
    std::string result(text);
    for (const ProfileValue& v : values) SetProfileValue(result, v.section, v.key, v.value);
    return result;
  }
  // Lines added anywhere come after the first line end, so the style never changes.
  const std::string_view lineEnd = LineEndStyle(text);

  std::vector<SectionWrites> sections;
  for (const ProfileValue& v : values) {
    const std::string_view section = Trim(v.section);
    const std::string_view key = Trim(v.key);
    auto s = std::find_if(sections.begin(), sections.end(), [&](const SectionWrites& w) {
      return EqualIgnoringCase(w.section, section);
    });
    if (s == sections.end()) {
      sections.push_back({section, FindSection(text, section), {}});
      s = sections.end() - 1;
    }
    auto k = std::find_if(s->keys.begin(), s->keys.end(),
                          [&](const KeyWrites& w) { return EqualIgnoringCase(w.key, key); });
    if (k == s->keys.end()) {
      s->keys.push_back({key, {}, std::nullopt, 0});
      k = s->keys.end() - 1;
    }
    k->values.push_back(OneLine(v.value));
  }

  std::vector<Splice> splices;
  std::string newSections;
  for (SectionWrites& s : sections) {
    if (!s.span) {
      newSections.append("[").append(s.section).append("]").append(lineEnd);
      for (const KeyWrites& k : s.keys) {
        newSections.append(k.key).append("=").append(AfterWrites("", k.values)).append(lineEnd);
      }
      continue;
    }
    const std::size_t insertAt = LocateKeys(text, s);
    std::string added;
    for (const KeyWrites& k : s.keys) {
      if (k.line) {
        const std::size_t end = k.line->contentEnd;
        splices.push_back({k.afterEqual, end,
                           AfterWrites(text.substr(k.afterEqual, end - k.afterEqual), k.values)});
      } else {
        added.append(k.key).append("=").append(AfterWrites("", k.values)).append(lineEnd);
      }
    }
    if (added.empty()) continue;
    // The last line of the text may have no line end yet.
    const bool lineEndMissing = insertAt == text.size() && !text.empty() && text.back() != '\n';
    splices.push_back({insertAt, insertAt, (lineEndMissing ? std::string(lineEnd) : "") + added});
  }
  std::sort(splices.begin(), splices.end(),
            [](const Splice& a, const Splice& b) { return a.begin < b.begin; });

  std::string result;
  std::size_t resultSize = text.size() + newSections.size() + lineEnd.size();
  for (const Splice& splice : splices) resultSize += splice.text.size();
  result.reserve(resultSize);
  std::size_t copied = 0;
  for (const Splice& splice : splices) {
    result.append(text.substr(copied, splice.begin - copied)).append(splice.text);
    copied = splice.end;
  }
  result.append(text.substr(copied));
  if (!newSections.empty()) {
    if (result.size() > ByteOrderMarkLength(result) && result.back() != '\n') result += lineEnd;
    result += newSections;
  }
  return result;
}

std::string CutToCharacters(std::string_view text, std::size_t maxChars) {
  std::size_t pos = 0;
  for (std::size_t count = 0; count < maxChars && pos < text.size(); ++count) {
    pos += Utf8SequenceLength(text, pos);
  }
  return std::string(text.substr(0, pos));
}

}  // namespace vortema::platform
