#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// UTC moments and their texts: the journal's and the record's ISO times, and the date and time
// digits of ADIF logs. A moment is either milliseconds since 1970-01-01 00:00 UTC (years 1 to
// 9999) or its parts as a clock gives them.

struct UtcTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

UtcTime SplitUtcMs(std::int64_t utcMs);

// "2026-12-17T04:05:06.789Z". Parts out of range (a clock's fault) are printed wider, never cut.
std::string UtcIsoText(const UtcTime& time);
std::string UtcIsoText(std::int64_t utcMs);
// The same at the end of text, for long reports.
void AppendUtcIsoText(std::string& text, const UtcTime& time);
// "20261217" and "040506", the ADIF date and time of a moment.
std::string UtcDateDigits(const UtcTime& time);
std::string UtcDateDigits(std::int64_t utcMs);
std::string UtcTimeDigits(const UtcTime& time);
std::string UtcTimeDigits(std::int64_t utcMs);

// The inverse of UtcIsoText, exactly that shape; nothing for any other text or a date that does
// not exist.
std::optional<std::int64_t> ParseUtcIso(std::string_view text);
// The midnight of a date given as 8 digits YYYYMMDD; nothing for other text or a day that does not
// exist.
std::optional<std::int64_t> ParseDateDigits(std::string_view text);
// The milliseconds since midnight of a time of day given as HHMM or HHMMSS; nothing for other
// text or a time that does not exist.
std::optional<std::int64_t> ParseTimeDigits(std::string_view text);
