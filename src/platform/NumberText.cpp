#include "platform/NumberText.hpp"

#include "platform/CFormat.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace vortema::platform {
namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// How a number is written: decimal with a decimal exponent ("1.5e3"), or hexadecimal with a
// binary exponent ("1.8p3" after its "0x").
struct Notation {
  std::chars_format format;
  bool (*isDigit)(char);
  char exponentMarker;
  long long positionsPerDigit;  // decimal places per digit, or bits per hexadecimal digit
};

constexpr Notation kDecimal{std::chars_format::general, IsDigit, 'e', 1};
constexpr Notation kHexadecimal{std::chars_format::hex, IsHexDigit, 'p', 4};

// `number` (unsigned) matched the pattern but lies beyond what a double holds: decide between
// overflow and underflow from the position of its first significant digit. Far beyond either
// end, as an out-of-range number is, the sign of that position tells which.
double OutOfRange(std::string_view number, const Notation& notation) {
  std::size_t i = 0;
  long long integerDigits = 0;  // significant digits before the point
  long long fractionZeros = 0;  // zeros after the point before the first significant digit
  bool significant = false;
  for (; i < number.size() && notation.isDigit(number[i]); ++i) {
    if (significant || number[i] != '0') {
      significant = true;
      ++integerDigits;
    }
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && notation.isDigit(number[i]); ++i) {
      if (significant) continue;
      if (number[i] == '0') {
        ++fractionZeros;
      } else {
        significant = true;
      }
    }
  }
  long long exponent = 0;
  if (i < number.size() && (number[i] | 0x20) == notation.exponentMarker) {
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
  const long long position =
      (integerDigits > 0 ? integerDigits : -fractionZeros) * notation.positionsPerDigit + exponent;
  return position > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Length of the digits, point and exponent that start `text`, or 0 when they hold no digit. An
// exponent counts only with at least one digit ("1e+" is the number 1 followed by text).
std::size_t NumberLength(std::string_view text, const Notation& notation) {
  std::size_t i = 0;
  std::size_t digits = 0;
  for (; i < text.size() && notation.isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && notation.isDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] | 0x20) == notation.exponentMarker) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// An unsigned number at the start of `text` in one notation; nothing when there is none. The
// extent of a number is found here and std::from_chars only converts it, so that no leniency
// of a library's parser (a sign of its own, "p+-1") can change what counts as the number.
std::optional<double> ParseUnsigned(std::string_view text, const Notation& notation) {
  if (text.empty()) return std::nullopt;
  const bool spelled = notation.format == std::chars_format::general &&
                       ((text[0] | 0x20) == 'i' || (text[0] | 0x20) == 'n');  // inf, nan
  const std::size_t length = spelled ? text.size() : NumberLength(text, notation);
  if (length == 0) return std::nullopt;
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + length, value, notation.format);
  if (error == std::errc()) return value;
  if (error == std::errc::result_out_of_range) {
    return OutOfRange(text.substr(0, static_cast<std::size_t>(end - text.data())), notation);
  }
  return std::nullopt;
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

}  // namespace

double ParseLeadingDouble(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::string_view rest = text.substr(i);
  std::optional<double> magnitude;
  if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    magnitude = ParseUnsigned(rest.substr(2), kHexadecimal);  // "0xinf" is 0 followed by text
  }
  if (!magnitude) magnitude = ParseUnsigned(rest, kDecimal);  // also the "0" of a bare "0x"
  if (!magnitude) return 0.0;
  return negative ? -*magnitude : *magnitude;
}

std::string FormatDouble(const char* printfFormat, double value) {
  if (printfFormat == nullptr || !IsSingleDoubleFormat(printfFormat)) return std::string();
  return CFormat(printfFormat, value);
}

}  // namespace vortema::platform
