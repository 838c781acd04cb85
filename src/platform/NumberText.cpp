#include "platform/NumberText.hpp"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace vortema::platform {
namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `number` matched the numeric pattern but lies beyond what a double holds: decide between
// overflow and underflow from the decimal position of its first significant digit.
double OutOfRange(std::string_view number) {
  std::size_t i = 0;
  const bool negative = !number.empty() && number[0] == '-';
  if (negative) ++i;
  long long integerDigits = 0;  // significant digits before the point
  long long fractionZeros = 0;  // zeros after the point before the first significant digit
  bool significant = false;
  for (; i < number.size() && IsDigit(number[i]); ++i) {
    if (significant || number[i] != '0') {
      significant = true;
      ++integerDigits;
    }
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && IsDigit(number[i]); ++i) {
      if (significant) continue;
      if (number[i] == '0') {
        ++fractionZeros;
      } else {
        significant = true;
      }
    }
  }
  long long exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
      negativeExponent = number[i] == '-';
      ++i;
    }
    constexpr long long kFarEnough = 1'000'000'000'000LL;  // no overflow of the sum below
    for (; i < number.size() && IsDigit(number[i]); ++i) {
      if (exponent < kFarEnough) exponent = exponent * 10 + (number[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  const long long decimalPosition = (integerDigits > 0 ? integerDigits : -fractionZeros) + exponent;
  const double magnitude = decimalPosition > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -magnitude : magnitude;
}

// Exactly one conversion of a double, with small widths and precisions ("%%" allowed anywhere).
bool IsSingleDoubleFormat(const char* format) {
  int conversions = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
    for (int digits = 0; IsDigit(*p); ++p) {
      if (++digits > 3) return false;
    }
    if (*p == '.') {
      ++p;
      for (int digits = 0; IsDigit(*p); ++p) {
        if (++digits > 3) return false;
      }
    }
    if (*p == 'l') ++p;
    if (*p == '\0' || std::strchr("fFeEgGaA", *p) == nullptr) return false;
    ++conversions;
  }
  return conversions == 1;
}

locale_t ClassicLocale() {
  static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

// Puts the calling thread in the C locale for the lifetime of the object. Other threads, and the
// process locale, are not touched.
class ClassicLocaleScope {
 public:
  ClassicLocaleScope() : previous_(ClassicLocale() ? ::uselocale(ClassicLocale()) : nullptr) {}
  ClassicLocaleScope(const ClassicLocaleScope&) = delete;
  ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;
  ~ClassicLocaleScope() {
    if (previous_ != nullptr) ::uselocale(previous_);
  }

 private:
  locale_t previous_;
};

}  // namespace

double ParseLeadingDouble(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  // std::from_chars takes a '-' but no '+'; a '+' followed by another sign is no number.
  if (i < text.size() && text[i] == '+') {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) return 0.0;
  }
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc()) return value;
  if (error == std::errc::result_out_of_range) {
    return OutOfRange(std::string_view(first, static_cast<std::size_t>(end - first)));
  }
  return 0.0;
}

std::string FormatDouble(const char* printfFormat, double value) {
  if (printfFormat == nullptr || !IsSingleDoubleFormat(printfFormat)) return std::string();
  ClassicLocaleScope classic;
  char small[128];
  const int length = std::snprintf(small, sizeof small, printfFormat, value);
  if (length < 0) return std::string();
  if (static_cast<std::size_t>(length) < sizeof small) {
    return std::string(small, static_cast<std::size_t>(length));
  }
  std::vector<char> large(static_cast<std::size_t>(length) + 1);
  std::snprintf(large.data(), large.size(), printfFormat, value);
  return std::string(large.data(), static_cast<std::size_t>(length));
}

}  // namespace vortema::platform
