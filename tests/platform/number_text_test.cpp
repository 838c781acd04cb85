#include <gtest/gtest.h>
#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>

#include "platform/CFormat.hpp"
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
    {"0x1.fffffffffffffp1023", std::numeric_limits<double>::max()},
    {"0x1.fffffffffffff8p1023", kInf},  // rounds up beyond the largest double
    {"1.7976931348623158e308", std::numeric_limits<double>::max()},
    {"1.7976931348623159e308", kInf},
    {"2.4703282292062327e-324", 0.0},  // just below half the smallest subnormal
    {"2.4703282292062328e-324", 4.9406564584124654e-324},
    {"0x1.8p-1075", 4.9406564584124654e-324},
    {"infinit", kInf},  // "inf" and then text
    {"in", 0.0},
    {"9007199254740993", 9007199254740992.0},  // ties to even
    {"9007199254740993.0000000000000000001", 9007199254740994.0},
    {"\xc2\xa0"
     "1",
     0.0},  // only the C blanks lead a number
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
  EXPECT_TRUE(std::isnan(ParseLeadingDouble("nan(")));
  // Not a C string: the view's end is the end, even without a terminating NUL.
  const std::string digits = "12345";
  EXPECT_EQ(ParseLeadingDouble(std::string_view(digits).substr(0, 2)), 12.0);
  // A value out of range is its own message: errno stays as the caller left it.
  errno = 0;
  EXPECT_EQ(ParseLeadingDouble("1e999"), kInf);
  EXPECT_EQ(ParseLeadingDouble("1e-999"), 0.0);
  EXPECT_EQ(errno, 0);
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

TEST(CFormatTest, FormatsAsPrintfInTheCLocale) {
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(CFormat(c.format, c.value), c.expected) << c.format;
  }
  // Longer than any small buffer.
  const std::string huge = CFormat("%4.2lf", 1e300);
  EXPECT_EQ(huge.size(), 304u);
  EXPECT_TRUE(huge.starts_with("1000000000000000052504760255204420248704468581108159154915854115"));
  EXPECT_TRUE(huge.ends_with(".00"));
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
    EXPECT_EQ(CFormat(c.format, c.value), c.expected) << c.format;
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
