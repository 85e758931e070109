/*
 * Reads the start, duration and speed a user types, finds the start's moment in the logs, and
 * writes log times back as text. The parsers put the allowed form in problem before they look at
 * the text and clear it on success, so every early return already has its message. A start is
 * settled in two steps, because a time of day or an offset means nothing until ResolveReplayFrom
 * is given the logs' first and last contact.
 */
#include "replay/replay_pace.h"

#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "base/utc_time.h"
#include "base/whole_number.h"

namespace {

// "HH:MM" with hours up to maxHours and minutes up to 59, in ms.
std::optional<std::int64_t> HoursMinutes(std::string_view text, std::int64_t maxHours) {
  // The colon must have exactly two characters after it, while the hours may have one digit or
  // more: "9:05" is read, "9:5" is not. The size test also makes the look at text[colon + 1] below
  // valid.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || text.size() - colon != 3) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> hours = ParseWholeNumber(text.substr(0, colon), 0, maxHours);
  const std::optional<std::int64_t> minutes = ParseWholeNumber(text.substr(colon + 1), 0, 59);
  // Signs are refused by hand, since the value of "-0" is within the range from 0.
  if (!hours || !minutes || text.front() == '-' || text[colon + 1] == '-') return std::nullopt;
  return *hours * kLogHourMs + *minutes * kLogMinuteMs;
}

}  // namespace

std::optional<ReplayFrom> ParseReplayFrom(std::string_view text, std::string& problem) {
  problem =
      "the start is a UTC time of the log such as 2010-11-27 13:00 or 13:00, or +HH:MM after its "
      "first contact such as +02:30";
  ReplayFrom from{ReplayFrom::Kind::FirstContact, 0, std::string(text)};
  std::string_view rest = TrimBlanks(text);
  if (rest.starts_with('+')) {
    const std::optional<std::int64_t> after = HoursMinutes(rest.substr(1), 9999);
    if (!after) return std::nullopt;
    from.kind = ReplayFrom::Kind::AfterFirst;
    from.ms = *after;
  } else if (rest.size() <= 5) {
    // Up to five characters can only be a time of day. "13:00Z" has six, so it goes to the branch
    // for full dates and is refused there.
    const std::optional<std::int64_t> time = HoursMinutes(rest, 23);
    if (!time) return std::nullopt;
    from.kind = ReplayFrom::Kind::TimeOfDay;
    from.ms = *time;
  } else {
    // The 'Z' goes first, so that the length test sees the 16 characters of "2010-11-27 13:00"
    // either way. That test must stay ahead of the looks at positions 4, 7 and 10.
    if (rest.ends_with('Z') || rest.ends_with('z')) rest.remove_suffix(1);
    if (rest.size() != 16 || (rest[10] != ' ' && rest[10] != 'T' && rest[10] != 't') ||
        rest[4] != '-' || rest[7] != '-') {
      return std::nullopt;
    }
    const std::string date = std::string(rest.substr(0, 4)) + std::string(rest.substr(5, 2)) +
                             std::string(rest.substr(8, 2));
    const std::optional<std::int64_t> midnight = ParseDateDigits(date);
    const std::optional<std::int64_t> time = HoursMinutes(rest.substr(11), 23);
    if (!midnight || !time) return std::nullopt;
    from.kind = ReplayFrom::Kind::Utc;
    from.ms = *midnight + *time;
  }
  problem.clear();
  return from;
}

std::optional<std::int64_t> ParseLogDuration(std::string_view text, std::string& problem) {
  problem = "the duration is HH:MM of log time, such as 00:10 or 48:00";
  const std::optional<std::int64_t> ms = HoursMinutes(TrimBlanks(text), 9999);
  // Zero is refused because the replayed time excludes its end, so such a span could hold no
  // contact.
  if (!ms || *ms == 0) return std::nullopt;
  problem.clear();
  return ms;
}

std::optional<double> ParseReplaySpeed(std::string_view text, std::string& problem) {
  char allowed[120];
  std::snprintf(allowed, sizeof allowed, "the speed is a number from %g to %g, such as 2 or 0.5",
                kMinReplaySpeed, kMaxReplaySpeed);
  problem = allowed;
  std::string_view rest = TrimBlanks(text);
  if (rest.starts_with('x') || rest.starts_with('X')) rest.remove_prefix(1);
  // Digits, at most one point with digits after it, and nothing else: no sign, no exponent.
  const std::size_t point = rest.find('.');
  const std::string_view whole = rest.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // Refuses ".5" and "2." as well as more than three digits on either side of the point.
  if (whole.empty() || whole.size() > 3 || !digits(whole) || !digits(fraction) ||
      fraction.size() > 3 || (point != std::string_view::npos && fraction.empty())) {
    return std::nullopt;
  }
  // Counts in whole thousandths and divides once at the end, so no rounding adds up: "1.25"
  // becomes 1000 + 200 + 50 = 1250, then 1.25.
  std::int64_t thousandths = *ParseWholeNumber(whole, 0, 999) * 1000;
  std::int64_t place = 100;
  for (const char digit : fraction) {
    thousandths += (digit - '0') * place;
    place /= 10;
  }
  const double speed = static_cast<double>(thousandths) / 1000;
  if (!(speed >= kMinReplaySpeed && speed <= kMaxReplaySpeed)) return std::nullopt;
  problem.clear();
  return speed;
}

std::optional<std::int64_t> ResolveReplayFrom(const ReplayFrom& from, std::int64_t first,
                                              std::int64_t last, std::string& error) {
  std::int64_t start = first;
  switch (from.kind) {
    case ReplayFrom::Kind::FirstContact: return first;
    case ReplayFrom::Kind::Utc: start = from.ms; break;
    case ReplayFrom::Kind::TimeOfDay: {
      const std::int64_t day = first - ((first % kLogDayMs) + kLogDayMs) % kLogDayMs;
      start = day + from.ms;
      // One day is enough, as the start is then past the first contact's whole day. With a first
      // contact on 27 November at 14:00, "13:00" means the 28th at 13:00.
      if (start < first) start += kLogDayMs;
      break;
    }
    case ReplayFrom::Kind::AfterFirst: start = first + from.ms; break;
  }
  // Both ends are included: a start in the last contact's minute still has that contact to replay.
  if (start < first || start > last) {
    error = "The start " + from.text + " is outside the log: its contacts run from " +
            LogTimeText(first) + " to " + LogTimeText(last) + " UTC.";
    return std::nullopt;
  }
  return start;
}

std::string LogTimeText(std::int64_t utcMs) {
  const UtcTime time = SplitUtcMs(utcMs);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

// Hours are not folded into days, so two days read "48:00"; a part of a minute is dropped.
std::string LogSpanText(std::int64_t ms) {
  const std::int64_t minutes = ms / kLogMinuteMs;
  char text[40];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return text;
}
