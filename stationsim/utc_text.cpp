/*
 * Converts between milliseconds since 1970 and UTC texts, in both directions. Split breaks a time
 * into a calendar date and the milliseconds of its day, and the functions that write texts format
 * those parts. The parsers read runs of digits with Digits and turn the date into the start of its
 * day with Midnight; ParseUtcIso then adds the time of day. No state is kept between calls.
 */
#include "stationsim/utc_text.h"

#include <chrono>
#include <cstdio>

namespace stationsim {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

struct Parts {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  std::int64_t msOfDay = 0;
};

Parts Split(std::int64_t utcMs) {
  std::int64_t dayCount = utcMs / kMsPerDay;
  std::int64_t msOfDay = utcMs % kMsPerDay;
  // Division truncates toward zero, so a time before 1970 leaves a negative remainder and borrows
  // a day: -1 becomes day -1 with 86399999 ms, which is 1969-12-31 23:59:59.999.
  if (msOfDay < 0) {
    msOfDay += kMsPerDay;
    --dayCount;
  }
  const std::chrono::year_month_day date{sys_days{days{dayCount}}};
  return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day()), msOfDay};
}

// A run of exactly count decimal digits as a number.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Tested before a byte is read, which lets ParseDateDigits call this on a text whose length it
  // has not checked yet.
  if (at + count > text.size()) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::optional<std::int64_t> Midnight(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // ok() refuses days such as February 30 but accepts year 0, so the year is tested apart.
  if (year < 1 || !date.ok()) {
    return std::nullopt;
  }
  return sys_days{date}.time_since_epoch().count() * kMsPerDay;
}

}  // namespace

std::string UtcIsoText(std::int64_t utcMs) {
  const Parts parts = Split(utcMs);
  const std::int64_t seconds = parts.msOfDay / 1000;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", parts.year, parts.month,
                parts.day, static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60), static_cast<int>(parts.msOfDay % 1000));
  return text;
}

std::string UtcDateDigits(std::int64_t utcMs) {
  const Parts parts = Split(utcMs);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", parts.year, parts.month, parts.day);
  return text;
}

std::string UtcTimeDigits(std::int64_t utcMs) {
  const std::int64_t seconds = Split(utcMs).msOfDay / 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

std::optional<std::int64_t> ParseUtcIso(std::string_view text) {
  // 2026-12-17T04:05:06.789Z
  constexpr std::size_t kLength = 24;
  // The length is tested first, so that the fixed positions after it lie within the text.
  if (text.size() != kLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2);
  const auto ms = Digits(text, 20, 3);
  if (!year || !month || !day || !hour || !minute || !second || !ms || *hour > 23 || *minute > 59 ||
      *second > 59) {
    return std::nullopt;
  }
  const auto midnight = Midnight(*year, *month, *day);
  if (!midnight) {
    return std::nullopt;
  }
  // For 04:05:06.789 this adds (4 * 60 + 5) * 60 + 6 = 14706 seconds and 789 ms, 14706789 ms in
  // all, to midnight.
  return *midnight + ((*hour * 60LL + *minute) * 60 + *second) * 1000 + *ms;
}

std::optional<std::int64_t> ParseDateDigits(std::string_view text) {
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 4, 2);
  const auto day = Digits(text, 6, 2);
  // A shorter text already failed in Digits; the size test refuses a longer one, such as nine
  // digits.
  if (text.size() != 8 || !year || !month || !day) {
    return std::nullopt;
  }
  return Midnight(*year, *month, *day);
}

}  // namespace stationsim
