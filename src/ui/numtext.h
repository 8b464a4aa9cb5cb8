// Texts and numbers: parsing with a shared error code, fixed-point texts, clock times,
// dates and race times.
#pragma once

#include <string>
#include <string_view>

namespace ui {

constexpr int kConvOk = 0;
constexpr int kConvEmpty = 10;
constexpr int kConvInteger = 20;
constexpr int kConvReal = 21;

int ConvError();
int TakeConvError();
bool InRange(double lo, double hi, double value);
std::string StripSpaces(std::string_view text);
double ParseReal(std::string_view text);
int ParseInteger(std::string_view text);
std::string RealToText(double value, int width, int decimals);
// RealToText of the value clamped to what room characters show with those decimals: a
// stored value too large for its column shows as the largest the column holds.
std::string FitReal(double value, int width, int decimals, int room);
std::string IntToText(long value, int width = 0);
std::string FormatClock(int hours, int minutes, int seconds, int hundredths, bool with_seconds,
                        bool with_hundredths);
std::string FormatDate(int day, int month, int year);
std::string TodayText();
std::string NowText(bool with_seconds, bool with_hundredths);
std::string FormatRaceTime(double seconds, int decimals);

}  // namespace ui
