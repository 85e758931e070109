#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/csv_field.h"
#include "engine/action_mix.h"
#include "engine/exchange.h"
#include "journal/journal_system.h"

// The journal's file format: CSV with CRLF line ends and a header line; fields are quoted only
// when they hold a comma, a double quote, CR or LF, and bytes are otherwise kept as they are.

inline constexpr std::string_view kJournalHeader = "time,station,what,text\r\n";

// The kinds of line (the "what" field) a run writes of itself. The Monkeys' notes are named by
// TypingEventName (engine/typing_event.h).
inline constexpr std::string_view kJournalStart = "start";
inline constexpr std::string_view kJournalStop = "stop";
inline constexpr std::string_view kJournalRate = "rate";
inline constexpr std::string_view kJournalStall = "stall";
inline constexpr std::string_view kJournalBehind = "behind";

// "20261217-040506.csv" for the first attempt at a name, "20261217-040506-2.csv" for the second.
std::string JournalFileName(const UtcTime& time, int attempt);

// What a name JournalFileName makes tells: its time ("20261217-040506") and attempt. Nothing for
// any other name; ".csv" may be in either case.
struct JournalFileNameParts {
  std::string timeDigits;
  int attempt = 1;
};
std::optional<JournalFileNameParts> ReadJournalFileName(std::string_view name);

// ISO 8601 with milliseconds: "2026-12-17T04:05:06.789Z".
std::string FormatJournalTime(const UtcTime& time);

// One whole line, CRLF included.
std::string JournalLine(const UtcTime& time, std::string_view station, std::string_view what,
                        std::string_view text);

// A line read back, as it was written but without its line end: its fields quoted again.
std::string JournalLineText(std::string_view time, std::string_view station, std::string_view what,
                            std::string_view text);

// The text of a run's start line: "monkeys=5;pattern=STN%d;rate=450 Q/h;seed=123456789", then
// the mix unless it is contact-only, ";mix=contact:80,dupe:20", the exchange unless it is none,
// ";exchange=zone", and when the program was started with arguments, they come last as they were
// given: "...;seed=99;args=--monkeys 3 --start". A replay's fields (JournalReplayText) come
// before the arguments.
std::string JournalStartText(int monkeys, std::string_view pattern, std::string_view rate,
                             std::uint32_t seed, std::string_view commandLine = {},
                             const ActionMix& mix = {}, ExchangeKind exchange = {},
                             std::string_view replay = {});

// A replayed log as a start line names it.
struct JournaledLog {
  std::string_view name;  // without its folder
  std::uint64_t size = 0;
  std::string_view sha256;
};

// The replay's fields of a start line: a "replay" field a log, its name, size in bytes and
// SHA-256 apart by '|' (which no Windows file name holds; a ';' of a name becomes ':', which none
// holds either), then the speed and the logged moment the replay starts at:
// "replay=cqww.log|48213|9f86...;speed=2;from=2010-11-27 13:00".
std::string JournalReplayText(std::span<const JournaledLog> logs, double speed,
                              std::int64_t fromUtcMs);

// What a replay's start line names, read back from its text: the replayed files' names and the
// speed as written ("2", "0.5"). Nothing for a start line of no replay, or one whose replay fields
// are not as JournalReplayText writes them (a field without its size and digest, a speed that is
// not a number, no speed).
struct JournalReplay {
  std::vector<std::string> names;
  std::string speed;
};
std::optional<JournalReplay> ReadJournalReplay(std::string_view startText);

// The text of a behind line, a replayed station's greatest lag so far and the logged time of the
// contact it fell that far behind at: "lag_ms=37400;at=2010-11-27 13:42".
std::string JournalBehindText(std::int64_t lagMs, std::int64_t logUtcMs);

// The text of a rate line, written when the rate changes during a run: "rate=240 Q/h" for a rate
// chosen in the window, "rate=240 Q/h;step=2/3;seconds=600" for a step of a stepped run.
std::string JournalRateText(std::string_view rate);
std::string JournalRateText(std::string_view rate, std::size_t step, std::size_t steps,
                            std::int64_t seconds);
