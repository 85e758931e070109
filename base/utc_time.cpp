/*
 * Converts between UTC milliseconds, calendar parts and text using the chrono calendar, without
 * the system's time zone. Formatting goes from SplitUtcMs through AppendJoined and
 * AppendZeroPadded, and the overloads that take milliseconds split first and then share the
 * UtcTime version. Parsing runs the other way: Digits reads fixed columns, Midnight and TimeOfDay
 * check the ranges, and an empty optional from any step passes on until the parser returns
 * nothing. Days are taken as exactly 86400000 ms, so leap seconds have no place.
 */
#include "base/utc_time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <initializer_list>
#include <iterator>

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

// A number as printf's "%0*d" writes it: zero-padded after its sign to width characters, wider
// when it needs more. By hand, as reports print a time on each of many lines.
void AppendZeroPadded(std::string& text, int value, int width) {
  // Room for a 32-bit int with its sign, at most 11 characters, so to_chars cannot run out.
  char digits[16];
  const char* const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  const char* first = digits;
  if (value < 0) {
    text.push_back('-');
    // The sign uses up one place: -5 at width 4 becomes -005.
    ++first;
    --width;
  }
  // The clamp matters when the digits outgrow the width; a negative count would turn into a huge
  // size.
  text.append(static_cast<std::size_t>(std::max(0, width - static_cast<int>(end - first))), '0');
  text.append(first, end);
}

struct Padded {
  int value;
  int width;
};

// Numbers zero-padded to their widths, with the separator between them.
void AppendJoined(std::string& text, std::initializer_list<Padded> numbers,
                  std::string_view separator) {
  for (const Padded& number : numbers) {
    // Compares addresses, not values, so equal numbers still get their separator.
    if (&number != numbers.begin()) {
      text.append(separator);
    }
    AppendZeroPadded(text, number.value, number.width);
  }
}

// A run of exactly count decimal digits as a number.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  // Checked before the loop, so text shorter than the columns gives nothing instead of a read past
  // its end.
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

std::optional<std::int64_t> Midnight(std::optional<int> year, std::optional<int> month,
                                     std::optional<int> day) {
  if (!year || !month || !day) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{*year},
                                         std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // Year 0 passes ok() in chrono, so it needs its own test; ok() rejects days such as 30 February.
  if (*year < 1 || !date.ok()) {
    return std::nullopt;
  }
  // 1970-01-02 is day 1 and gives 86400000; dates before 1970 come out negative.
  return sys_days{date}.time_since_epoch().count() * kMsPerDay;
}

std::optional<std::int64_t> TimeOfDay(std::optional<int> hour, std::optional<int> minute,
                                      std::optional<int> second) {
  // No lower bounds are needed, as Digits yields no negative number; second 60 is refused.
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  return ((*hour * 60LL + *minute) * 60 + *second) * 1000;
}

}  // namespace

UtcTime SplitUtcMs(std::int64_t utcMs) {
  std::int64_t dayCount = utcMs / kMsPerDay;
  std::int64_t msOfDay = utcMs % kMsPerDay;
  // Division truncates toward zero, so moments before 1970 need a step back: -1 gives day 0 and -1
  // ms, corrected to day -1 and 86399999 ms, which is 1969-12-31T23:59:59.999Z.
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

void AppendUtcIsoText(std::string& text, const UtcTime& time) {
  AppendJoined(text, {{time.year, 4}, {time.month, 2}, {time.day, 2}}, "-");
  text.push_back('T');
  AppendJoined(text, {{time.hour, 2}, {time.minute, 2}, {time.second, 2}}, ":");
  text.push_back('.');
  AppendZeroPadded(text, time.millisecond, 3);
  text.push_back('Z');
}

std::string UtcIsoText(const UtcTime& time) {
  std::string text;
  AppendUtcIsoText(text, time);
  return text;
}

std::string UtcIsoText(std::int64_t utcMs) { return UtcIsoText(SplitUtcMs(utcMs)); }

std::string UtcDateDigits(const UtcTime& time) {
  std::string text;
  AppendJoined(text, {{time.year, 4}, {time.month, 2}, {time.day, 2}}, "");
  return text;
}

std::string UtcDateDigits(std::int64_t utcMs) { return UtcDateDigits(SplitUtcMs(utcMs)); }

std::string UtcTimeDigits(const UtcTime& time) {
  std::string text;
  AppendJoined(text, {{time.hour, 2}, {time.minute, 2}, {time.second, 2}}, "");
  return text;
}

std::string UtcTimeDigits(std::int64_t utcMs) { return UtcTimeDigits(SplitUtcMs(utcMs)); }

std::optional<std::int64_t> ParseUtcIso(std::string_view text) {
  // 2026-12-17T04:05:06.789Z
  constexpr std::size_t kLength = 24;
  // The size is tested first, which keeps the fixed indexes inside the text.
  if (text.size() != kLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
    return std::nullopt;
  }
  const auto midnight = Midnight(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
  const auto timeOfDay = TimeOfDay(Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2));
  const auto ms = Digits(text, 20, 3);
  if (!midnight || !timeOfDay || !ms) {
    return std::nullopt;
  }
  return *midnight + *timeOfDay + *ms;
}

std::optional<std::int64_t> ParseDateDigits(std::string_view text) {
  if (text.size() != 8) {
    return std::nullopt;
  }
  return Midnight(Digits(text, 0, 4), Digits(text, 4, 2), Digits(text, 6, 2));
}

std::optional<std::int64_t> ParseTimeDigits(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) {
    return std::nullopt;
  }
  // Four digits mean second 0: 0405 gives 245 minutes, or 14700000 ms.
  return TimeOfDay(Digits(text, 0, 2), Digits(text, 2, 2),
                   text.size() == 6 ? Digits(text, 4, 2) : std::optional<int>(0));
}
