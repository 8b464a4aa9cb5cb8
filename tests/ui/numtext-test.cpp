// Number, date and time texts: parsing with the shared error code and the fixed formats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include "ui/numtext.h"

namespace {

struct RaceTimeCase {
  double t;
  int decimals;
  const char* text;
};

TEST(FormatRaceTime, Table) {
  const RaceTimeCase cases[] = {
      {12.5, 2, "12.50"},
      {5.5, 1, " 5.5"},
      {75.5, 2, "1:15.50"},
      {3725.25, 2, "1:02:05.25"},
      {3600, 1, "1:00:00.0"},
      {0.0, 2, "0.00"},
      {60.0, 2, "1:00.00"},
      {65.04, 2, "1:05.04"},
      {599.9, 1, "9:59.9"},
      {600.0, 1, "10:00.0"},
      {36000.0, 1, "10:00:00.0"},
      // Rounding carries into the next minute or hour instead of showing 60 seconds.
      {59.996, 2, "1:00.00"},
      {119.96, 1, "2:00.0"},
      {69.996, 2, "1:10.00"},
      {3599.99, 1, "1:00:00.0"},
      {9.996, 2, "10.00"},
      // Binary ties round away from zero.
      {12.125, 2, "12.13"},
      {72.125, 2, "1:12.13"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::FormatRaceTime(c.t, c.decimals), c.text) << c.t << " d=" << c.decimals;
  }
}

struct RealTextCase {
  double value;
  int width, decimals;
  const char* text;
};

TEST(RealToText, Table) {
  const RealTextCase cases[] = {
      {3.14159, 0, 2, "3.14"},  {3.14159, 8, 3, "   3.142"}, {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},       {0.125, 0, 2, "0.13"},       {99.999, 5, 2, "100.00"},
      {-0.001, 6, 2, "  0.00"}, {1234.5, 2, 1, "1234.5"},    {-12.34, 7, 1, "  -12.3"},
      {0.0, 3, 0, "  0"},       {9.5, 0, 0, "10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::RealToText(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

// The rounding of the whole decimal expansion, digit by digit, as the reference.
std::string ExpandedRounding(double value, int decimals) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals + 40, std::fabs(value));
  std::string digits = buf;
  const size_t point = digits.find('.');
  bool up = digits[point + 1 + decimals] >= '5';
  digits.resize(decimals > 0 ? point + 1 + decimals : point);
  for (size_t i = digits.size(); up && i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] == '9') {
      digits[i] = '0';
      if (i == 0) digits.insert(0, 1, '1');
    } else {
      ++digits[i];
      up = false;
    }
  }
  if (value < 0 && digits.find_first_not_of("0.") != std::string::npos) digits.insert(0, "-");
  return digits;
}

// Lap times in milliseconds, also with a shorter mantissa as stored values have, distances with
// part laps, ties at every decimal count and values next to them, and large and tiny magnitudes:
// the same text as the full expansion gives.
TEST(RealToText, AgreesWithTheWholeExpansion) {
  std::vector<double> values;
  for (int ms = 0; ms <= 200000; ms += 7) {
    values.push_back(ms / 1000.0);
    values.push_back(static_cast<float>(ms / 1000.0));
  }
  for (int h = 0; h <= 100000; h += 13) values.push_back(h / 100.0 + 1000);
  for (int d = 0; d <= 6; ++d) {
    for (int k = 0; k < 2000; ++k) {
      const double tie = (k + 0.5) / std::pow(10.0, d);
      values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9), -tie});
    }
  }
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> exponent(-12, 15);
  for (int k = 0; k < 20000; ++k) values.push_back(std::pow(10.0, exponent(random)));
  for (int d = 0; d <= 7; ++d) {
    for (double v : values) {
      ASSERT_EQ(ui::RealToText(v, 0, d), ExpandedRounding(v, d))
          << std::setprecision(17) << v << " " << d;
    }
  }
}

// Known roundings worked out by hand from each value's exact binary expansion, so that the
// formatter and the expansion above cannot share a fault: exact ties go up (away from zero),
// values stored just below a tie go down, just above go up; carries run through every figure.
TEST(RealToText, KnownRoundings) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } const cases[] = {
      {0.5, 0, "1"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.125, 2, "0.13"},
      {0.375, 2, "0.38"},
      {1.0625, 3, "1.063"},
      {1.005, 2, "1.00"},    // 1.00499999999999989...
      {2.675, 2, "2.67"},    // 2.67499999999999982...
      {9.995, 2, "9.99"},    // 9.99499999999999921...
      {0.0005, 3, "0.001"},  // 0.00050000000000000001...
      {99.9996, 3, "100.000"},
      {9.5, 0, "10"},
      {0.05, 1, "0.1"},  // 0.05000000000000000277
      {123456789.125, 2, "123456789.13"},
      {1e15, 0, "1000000000000000"},
      {3.4995, 3, "3.499"},  // 3.49949999999999983...
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::RealToText(c.value, 0, c.decimals), c.text)
        << std::setprecision(17) << c.value << " " << c.decimals;
}

TEST(IntToText, RightAligned) {
  EXPECT_EQ(ui::IntToText(25, 3), " 25");
  EXPECT_EQ(ui::IntToText(-7), "-7");
  EXPECT_EQ(ui::IntToText(12345, 2), "12345");
}

struct ParseRealCase {
  const char* text;
  double value;
  int error;
};

TEST(ParseReal, Table) {
  const ParseRealCase cases[] = {
      {"3,5", 3.5, 0},
      {"3.5", 3.5, 0},
      {" 12 . 5 ", 12.5, 0},
      {"-4", -4, 0},
      {"+4.25", 4.25, 0},
      {"1e3", 1000, 0},
      {"2.5E-1", 0.25, 0},
      {"1e+2", 100, 0},
      {"007", 7, 0},
      {"1e-400", 0, 0},
      // Refused: empty, blanks only, leftovers, and what a C library would also read.
      {"", 0, 21},
      {"   ", 0, 21},
      {"12a", 0, 21},
      {"1.2.3", 0, 21},
      {"0x10", 0, 21},
      {"inf", 0, 21},
      {"nan", 0, 21},
      {"infinity", 0, 21},
      {".5", 0, 21},
      {"5.", 0, 21},
      {"+.5", 0, 21},
      {"-", 0, 21},
      {"1e", 0, 21},
      {"1e+", 0, 21},
      {"e5", 0, 21},
      {"--1", 0, 21},
      {"1,5,", 0, 21},
      {"1e999", 0, 21},
      {"1e39", 0, 21},
      {"1\t", 0, 21},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ui::ParseReal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ui::TakeConvError(), c.error) << '"' << c.text << '"';
  }
}

struct ParseIntegerCase {
  const char* text;
  int value;
  int error;
};

TEST(ParseInteger, Table) {
  const ParseIntegerCase cases[] = {
      {"7.0", 0, 20},      {"7,0", 0, 20},   {"40000", 0, 20},  {"-32768", -32768, 0},
      {"32767", 32767, 0}, {"32768", 0, 20}, {"-32769", 0, 20}, {" 1 2", 12, 0},
      {"", 0, 20},         {"  ", 0, 20},    {"12a", 0, 20},    {"1e3", 1000, 0},
      {"-0", 0, 0},        {"0x1F", 0, 20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::ParseInteger(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ui::TakeConvError(), c.error) << '"' << c.text << '"';
  }
}

TEST(ConvError, StaysUntilTakenOrOverwritten) {
  ui::ParseReal("x");
  EXPECT_EQ(ui::ConvError(), ui::kConvReal);
  EXPECT_EQ(ui::ConvError(), ui::kConvReal);
  EXPECT_EQ(ui::TakeConvError(), ui::kConvReal);
  EXPECT_EQ(ui::ConvError(), ui::kConvOk);
  ui::ParseReal("x");
  ui::ParseReal("1");
  EXPECT_EQ(ui::ConvError(), ui::kConvOk);
}

TEST(StripSpaces, EmptyAndBlanks) {
  EXPECT_EQ(ui::StripSpaces(""), "");
  EXPECT_EQ(ui::TakeConvError(), ui::kConvEmpty);
  EXPECT_EQ(ui::StripSpaces(" a b "), "ab");
  EXPECT_EQ(ui::TakeConvError(), ui::kConvOk);
  // Only the first 79 characters count.
  const std::string long_text = std::string(79, '1') + "x";
  EXPECT_EQ(ui::StripSpaces(long_text), std::string(79, '1'));
}

TEST(FormatDate, Table) {
  EXPECT_EQ(ui::FormatDate(5, 3, 1999), "05.03.1999");
  EXPECT_EQ(ui::FormatDate(1, 1, 2100), "00.00.0000");
  EXPECT_EQ(ui::FormatDate(31, 2, 2000), "31.02.2000");
  EXPECT_EQ(ui::FormatDate(31, 12, 2099), "31.12.2099");
  EXPECT_EQ(ui::FormatDate(1, 1, 1900), "01.01.1900");
  EXPECT_EQ(ui::FormatDate(0, 1, 2000), "00.00.0000");
  EXPECT_EQ(ui::FormatDate(32, 1, 2000), "00.00.0000");
  EXPECT_EQ(ui::FormatDate(1, 13, 2000), "00.00.0000");
  EXPECT_EQ(ui::FormatDate(1, 1, 1899), "00.00.0000");
}

TEST(FormatClock, Table) {
  EXPECT_EQ(ui::FormatClock(7, 5, 9, 3, true, true), "07:05:09:03");
  EXPECT_EQ(ui::FormatClock(24, 0, 0, 0, true, false), "00:00:00");
  EXPECT_EQ(ui::FormatClock(23, 59, 59, 99, true, false), "23:59:59");
  EXPECT_EQ(ui::FormatClock(12, 30, 15, 50, false, true), "12:30");
  EXPECT_EQ(ui::FormatClock(12, 60, 0, 0, false, false), "00:00");
  EXPECT_EQ(ui::FormatClock(12, 0, 0, 100, true, true), "00:00:00:00");
  EXPECT_EQ(ui::FormatClock(-1, 0, 0, 0, false, false), "00:00");
}

TEST(InRange, Inclusive) {
  EXPECT_TRUE(ui::InRange(1, 8, 1));
  EXPECT_TRUE(ui::InRange(1, 8, 8));
  EXPECT_FALSE(ui::InRange(1, 8, 8.5));
  EXPECT_FALSE(ui::InRange(1, 8, 0));
}

}  // namespace
