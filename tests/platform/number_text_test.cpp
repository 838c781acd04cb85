#include <gtest/gtest.h>
#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "platform/NumberText.hpp"

namespace vortema::platform {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
  const char* text;
  double expected;
};

const ParseCase kParseCases[] = {
    {"3.5", 3.5},
    {"  -2.25e2xyz", -225.0},
    {"\t\n\v\f\r 7", 7.0},
    {"+.5", 0.5},
    {"5.", 5.0},
    {"1e", 1.0},
    {"1e+", 1.0},
    {"2E-3", 0.002},
    {"1,5", 1.0},  // a comma ends the number, whatever the desktop's language
    {"0x10", 16.0},
    {"-0X1.8p1z", -3.0},
    {"0x.8", 0.5},
    {"0xg", 0.0},  // the number is the "0"
    {"0x", 0.0},
    {"0x-1", 0.0},
    {"0xinf", 0.0},
    {"0x.p1", 0.0},
    {"0x1p99999", kInf},
    {"-0x1p-99999", 0.0},
    {"abc", 0.0},
    {"", 0.0},
    {".", 0.0},
    {"-", 0.0},
    {"+-5", 0.0},
    {"--5", 0.0},
    {" - 5", 0.0},
    {"inf", kInf},
    {"-Infinity", -kInf},
    {"+INF", kInf},
    {"1e999", kInf},
    {"-1e999", -kInf},
    {"1e99999999999999999999", kInf},
    {"1e-999", 0.0},
    {"0.0000000000000000000000000000000000000000001e-300", 0.0},
    {"4.9406564584124654e-324", 4.9406564584124654e-324},  // smallest subnormal
    {"0.1", 0.1},
    {"3.14159265358979323846", 3.141592653589793},
};

TEST(ParseLeadingDoubleTest, ReadsTheLeadingNumberAsStrtodInTheCLocale) {
  for (const ParseCase& c : kParseCases) {
    EXPECT_EQ(ParseLeadingDouble(c.text), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(ParseLeadingDouble("1" + std::string(400, '0')), kInf);
  EXPECT_EQ(ParseLeadingDouble("-0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_TRUE(std::signbit(ParseLeadingDouble("-1e-999")));
  EXPECT_TRUE(std::isnan(ParseLeadingDouble("nan")));
  EXPECT_TRUE(std::isnan(ParseLeadingDouble(" -NaN(123)rest")));
  // Not a C string: the view's end is the end, even without a terminating NUL.
  const std::string digits = "12345";
  EXPECT_EQ(ParseLeadingDouble(std::string_view(digits).substr(0, 2)), 12.0);
}

// Random texts made of number-like pieces, read by both; the C library's strtod in the C locale
// is the reference for every corner (signs, exponents without digits, hexadecimal, inf/nan
// spellings, rounding of long mantissas, overflow and underflow).
TEST(ParseLeadingDoubleTest, AgreesWithStrtodOnRandomText) {
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  const char alphabet[] = "0123456789.eE+-xXpP infINFaAnNtyY()\t";
  const char* const pieces[] = {"inf",      "nan",      "0x",    "1e",     "e-",
                                "p+",       "infinity", "nan(",  "0x1.",   "99999999",
                                "00000000", "e999",     "e-999", "p-2000", "12345678901234567890"};
  std::mt19937 random(20240611);
  for (int iteration = 0; iteration < 200000; ++iteration) {
    std::string text;
    const unsigned length = random() % 16;
    for (unsigned k = 0; k < length; ++k) {
      if (random() % 4 == 0) {
        text += pieces[random() % std::size(pieces)];
      } else {
        text += alphabet[random() % (sizeof alphabet - 1)];
      }
    }
    const double ours = ParseLeadingDouble(text);
    const double reference = std::strtod(text.c_str(), nullptr);
    if (std::isnan(reference)) {
      ASSERT_TRUE(std::isnan(ours)) << '"' << text << '"';
    } else {
      ASSERT_EQ(ours, reference) << '"' << text << '"';
      ASSERT_EQ(std::signbit(ours), std::signbit(reference)) << '"' << text << '"';
    }
  }
}

struct FormatCase {
  const char* format;
  double value;
  const char* expected;
};

const FormatCase kFormatCases[] = {
    {"%10.6lf", 3.14159265358979, "  3.141593"},
    {"%10.6lf", -1234.5, "-1234.500000"},
    {"%14.13lf", 1.0 / 3.0, "0.3333333333333"},
    {"%4.2lf", 2.0, "2.00"},
    {"%4.2lf", -0.004, "-0.00"},
    {"%4.2lf", 0.125, "0.12"},  // ties to even on the exact binary value, as printf does
    {" R = %4.2lf cm", 1.5, " R = 1.50 cm"},
    {"%5.1f%%", 12.34, " 12.3%"},
    {"%e", 12345.678, "1.234568e+04"},
    {"%g", 0.0001, "0.0001"},
    {"%4.2lf", kInf, " inf"},
};

TEST(FormatDoubleTest, FormatsAsPrintfInTheCLocale) {
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(FormatDouble(c.format, c.value), c.expected) << c.format;
  }
  // Longer than any small buffer.
  const std::string huge = FormatDouble("%4.2lf", 1e300);
  EXPECT_EQ(huge.size(), 304u);
  EXPECT_TRUE(huge.starts_with("1000000000000000052504760255204420248704468581108159154915854115"));
  EXPECT_TRUE(huge.ends_with(".00"));
}

TEST(FormatDoubleTest, RefusesFormatsThatAreNotOneDouble) {
  const char* bad[] = {"%s",  "%d", "%lf %lf", "no conversion", "%",  "%5",
                       "%Lf", "%n", "%9999f",  "%.9999f",       "%*f"};
  for (const char* format : bad) EXPECT_EQ(FormatDouble(format, 1.0), "") << format;
  EXPECT_EQ(FormatDouble(nullptr, 1.0), "");
}

// ---------------------------------------------------------------------------------------------
// Under a desktop locale that writes numbers with a comma

const char* const kCommaLocales[] = {"it_IT.UTF-8", "it_IT.utf8", "it_IT", "de_DE.UTF-8",
                                     "fr_FR.UTF-8"};

void ExpectCConventions() {
  for (const ParseCase& c : kParseCases) {
    EXPECT_EQ(ParseLeadingDouble(c.text), c.expected) << '"' << c.text << '"';
  }
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(FormatDouble(c.format, c.value), c.expected) << c.format;
  }
}

TEST(NumberTextUnderCommaLocaleTest, ProcessLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name : kCommaLocales) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  // The locale really changes the C library's numbers, so the checks below mean something.
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5") << chosen;
  ExpectCConventions();
  // The locale of the thread is restored after formatting.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberTextUnderCommaLocaleTest, ThreadLocale) {
  locale_t comma = static_cast<locale_t>(nullptr);
  for (const char* name : kCommaLocales) {
    comma = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (comma != nullptr) break;
  }
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  std::thread worker([comma] {
    ::uselocale(comma);
    ExpectCConventions();
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
    ::uselocale(LC_GLOBAL_LOCALE);
  });
  worker.join();
  ::freelocale(comma);
}

}  // namespace
}  // namespace vortema::platform
