#include "base/utc_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

template <typename... Parts>
std::string FormatNumbers(const char* format, Parts... parts) {
  char text[128];
  const int length = std::snprintf(text, sizeof text, format, parts...);
  return std::string(text,
                     std::min(static_cast<std::size_t>(std::max(length, 0)), sizeof text - 1));
}

// A run of exactly count decimal digits as a number.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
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
  if (year < 1 || !date.ok()) {
    return std::nullopt;
  }
  return sys_days{date}.time_since_epoch().count() * kMsPerDay;
}

std::optional<std::int64_t> TimeOfDay(std::optional<int> hour, std::optional<int> minute,
                                      std::optional<int> second) {
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  return ((*hour * 60LL + *minute) * 60 + *second) * 1000;
}

}  // namespace

UtcTime SplitUtcMs(std::int64_t utcMs) {
  std::int64_t dayCount = utcMs / kMsPerDay;
  std::int64_t msOfDay = utcMs % kMsPerDay;
  if (msOfDay < 0) {
    msOfDay += kMsPerDay;
    --dayCount;
  }
  const std::chrono::year_month_day date{sys_days{days{dayCount}}};
  const auto seconds = static_cast<int>(msOfDay / 1000);
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          seconds / 3600,
          seconds / 60 % 60,
          seconds % 60,
          static_cast<int>(msOfDay % 1000)};
}

std::string UtcIsoText(const UtcTime& time) {
  return FormatNumbers("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", time.year, time.month, time.day,
                       time.hour, time.minute, time.second, time.millisecond);
}

std::string UtcIsoText(std::int64_t utcMs) { return UtcIsoText(SplitUtcMs(utcMs)); }

std::string UtcDateDigits(const UtcTime& time) {
  return FormatNumbers("%04d%02d%02d", time.year, time.month, time.day);
}

std::string UtcDateDigits(std::int64_t utcMs) { return UtcDateDigits(SplitUtcMs(utcMs)); }

std::string UtcTimeDigits(const UtcTime& time) {
  return FormatNumbers("%02d%02d%02d", time.hour, time.minute, time.second);
}

std::string UtcTimeDigits(std::int64_t utcMs) { return UtcTimeDigits(SplitUtcMs(utcMs)); }

std::optional<std::int64_t> ParseUtcIso(std::string_view text) {
  // 2026-12-17T04:05:06.789Z
  constexpr std::size_t kLength = 24;
  if (text.size() != kLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
    return std::nullopt;
  }
  const auto midnight =
      ParseDateDigits(std::string(text.substr(0, 4)) + std::string(text.substr(5, 2)) +
                      std::string(text.substr(8, 2)));
  const auto timeOfDay = TimeOfDay(Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2));
  const auto ms = Digits(text, 20, 3);
  if (!midnight || !timeOfDay || !ms) {
    return std::nullopt;
  }
  return *midnight + *timeOfDay + *ms;
}

std::optional<std::int64_t> ParseDateDigits(std::string_view text) {
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 4, 2);
  const auto day = Digits(text, 6, 2);
  if (text.size() != 8 || !year || !month || !day) {
    return std::nullopt;
  }
  return Midnight(*year, *month, *day);
}

std::optional<std::int64_t> ParseTimeDigits(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) {
    return std::nullopt;
  }
  return TimeOfDay(Digits(text, 0, 2), Digits(text, 2, 2),
                   text.size() == 6 ? Digits(text, 4, 2) : std::optional<int>(0));
}
