#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

inline constexpr std::int64_t kDefaultToleranceMs = 120 * 1000;

// Which contacts a log must hold.
enum class Question {
  All,  // every contact typed anywhere (a synchronised network's logs)
  Own,  // the contacts typed at the log's own station
};

// A typed contact whose callsign reached the log changed by one or two edits.
struct GarbledContact {
  TypedContact typed;
  LoggedContact logged;
};

struct LogResult {
  std::string label;
  std::string station;
  std::int64_t typed = 0;
  std::int64_t found = 0;    // typed contacts logged with their callsign
  std::int64_t doubled = 0;  // found contacts logged more than once
  std::int64_t extra = 0;    // logged contacts nobody typed
  std::vector<TypedContact> missing;
  std::vector<GarbledContact> garbled;
  std::vector<TypedContact> expected;       // what the log had to hold, by time
  std::vector<LoggedContact> loggedByTime;  // what it holds, by time
};

// Checks one log against the contacts it must hold:
// 1. Callsigns are compared exactly, but for the case of ASCII letters. Going through the typed
//    contacts in time order, each takes the earliest logged contact of its callsign not yet taken
//    whose time is within the tolerance of its own (for a minute-only time, of any moment of that
//    minute). This finds as many as can be found and keeps a callsign typed twice apart.
// 2. A logged contact of the same callsign within the tolerance of a found contact, left over, is
//    a second copy: that contact is doubled, counted once however many copies there are.
// 3. The typed contacts and logged contacts still left are paired as garbled when their callsigns
//    are one or two edits (insert, delete, change of one byte) apart and their times within the
//    tolerance: the closest pairs first (fewer edits, then nearer in time, then earlier).
// 4. Typed contacts still left are missing, logged ones extra.
LogResult CheckLog(const StationLog& log, std::vector<TypedContact> expected,
                   std::int64_t toleranceMs);

// Checks every log: against all typed contacts, or against those typed at the log's station.
std::vector<LogResult> CheckLogs(const std::vector<StationLog>& logs,
                                 const std::vector<TypedContact>& typed, Question question,
                                 std::int64_t toleranceMs);

// Levenshtein distance of two byte strings, but no more than limit + 1.
int EditDistance(const std::string& a, const std::string& b, int limit);

// True when any log misses, garbles or doubles a contact.
bool AnyFault(const std::vector<LogResult>& results);

}  // namespace reconcile
