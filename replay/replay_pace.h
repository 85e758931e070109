#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// When a replay's contacts are due: a contact is due at its logged time counted from the
// replay's start in the log, divided by the speed, while its logged time lies within the
// duration from that start.

inline constexpr std::int64_t kLogMinuteMs = 60'000;
inline constexpr std::int64_t kLogHourMs = 60 * kLogMinuteMs;
inline constexpr std::int64_t kLogDayMs = 24 * kLogHourMs;

inline constexpr double kMinReplaySpeed = 0.5;
inline constexpr double kMaxReplaySpeed = 20;

// Where in the log the replay starts.
struct ReplayFrom {
  enum class Kind {
    FirstContact,  // the logs' first contact
    Utc,           // a moment: ms since 1970
    TimeOfDay,     // the first such time of day at or after the first contact: ms since midnight
    AfterFirst,    // ms after the first contact
  };
  Kind kind = Kind::FirstContact;
  std::int64_t ms = 0;
  std::string text;  // as given, for messages
};

struct ReplayPace {
  double speed = 1;
  ReplayFrom from;
  std::optional<std::int64_t> forMs;  // of log time; to the logs' end when absent
};

// "2010-11-27 13:00" (or with 'T' between, and a 'Z' after), "13:00", or "+02:30" from the first
// contact. Nothing, with what is allowed in problem, for any other text.
std::optional<ReplayFrom> ParseReplayFrom(std::string_view text, std::string& problem);

// "HH:MM" of log time, hours from 0 to 9999, at least a minute. Nothing, with what is allowed in
// problem, for any other text.
std::optional<std::int64_t> ParseLogDuration(std::string_view text, std::string& problem);

// "2", "0.5", "1.25", also with an 'x' before ("x2"): from kMinReplaySpeed to kMaxReplaySpeed.
// Nothing, with what is allowed in problem, for any other text.
std::optional<double> ParseReplaySpeed(std::string_view text, std::string& problem);

// The moment a start names in logs whose contacts run from first to last (whole minutes); nothing,
// with a message in error, when it lies outside them.
std::optional<std::int64_t> ResolveReplayFrom(const ReplayFrom& from, std::int64_t first,
                                              std::int64_t last, std::string& error);

// "2010-11-27 13:00", the log times of messages and summaries.
std::string LogTimeText(std::int64_t utcMs);
// "48:00", a span of log time in hours and minutes.
std::string LogSpanText(std::int64_t ms);
