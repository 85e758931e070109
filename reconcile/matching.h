#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

inline constexpr std::int64_t kDefaultToleranceMs = 120 * 1000;
inline constexpr std::int64_t kMinuteMs = 60 * 1000;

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

// One minute of a log's check: the contacts it had to hold, how many of those it missed, garbled
// or doubled, and how many it holds.
struct MinuteTally {
  std::int64_t typed = 0;
  std::int64_t faulty = 0;
  std::int64_t logged = 0;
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
  std::vector<UnreadRecord> unread;             // the log's records that could not be checked
  std::int64_t characterLengths = 0;            // the log's fields whose length counted characters
  std::map<std::int64_t, MinuteTally> minutes;  // by the first millisecond of the minute
};

// The contacts typed, prepared once for checking many logs: by time, then station, and grouped by
// callsign. Checks a log:
// 1. Callsigns are compared exactly, but for the case of ASCII letters. A logged contact can stand
//    for a typed one of its callsign when their times are within the tolerance; a time logged to
//    the second covers its second, one logged to the minute its minute. Typed contacts are
//    found as many as can be (a maximum matching): going through them in time order, each takes,
//    of the copies left that can stand for it, the one whose reach ends first.
// 2. A found contact that a copy left over can stand for too is doubled; each doubled contact is
//    counted once however many copies it has, and as many as can be are counted.
// 3. The typed contacts and logged contacts still left are paired as garbled when their callsigns
//    are one or two edits (insert, delete, change of one byte) apart and their times within the
//    tolerance: as many pairs as can be, the closest first (fewer edits, then nearer in time).
//    Each typed contact is weighed against its 16 closest candidates, and callsigns longer than
//    20 bytes are never garbled: both bound the work on hostile logs.
// 4. Typed contacts still left are missing, logged ones extra.
// Ties go to the earlier contact, then the station's name, then the log's order, never to the
// callsign's bytes.
class Reconciler {
 public:
  Reconciler(std::vector<TypedContact> typed, Question question, std::int64_t toleranceMs);

  LogResult Check(const StationLog& log) const;

  // The typed contacts a log of the station must hold, by time.
  const std::vector<TypedContact>& ExpectedOf(const std::string& station) const;

 private:
  struct Expected {
    std::vector<TypedContact> byTime;
    std::vector<std::string> folded;          // the callsigns of byTime, case folded
    std::vector<std::uint32_t> callSlots;     // open addressing by callsign: a group + 1, or 0
    std::vector<std::uint32_t> firstOfGroup;  // index of byTime
    std::vector<std::uint32_t> groupOf;       // of each contact of byTime
    std::vector<std::uint32_t> groupStart;    // into members, one more than there are groups
    std::vector<std::uint32_t> members;       // indices of byTime, by group, each by time
    // The hashes of the texts near each callsign (see the garbled pairs), by hash, then time: a
    // hash in the high half, an index of byTime in the low one. Made once for every log.
    std::vector<std::uint64_t> nearKeys;
  };
  static Expected Prepare(std::vector<TypedContact> contacts);
  // The group of the callsign, in any case; kNoGroup when nobody typed it.
  static std::uint32_t GroupOf(const Expected& expected, std::string_view call);
  static constexpr std::uint32_t kNoGroup = 0xFFFFFFFF;

  Question m_question;
  std::int64_t m_toleranceMs;
  const Expected& ExpectedFor(const std::string& station) const;

  Expected m_all;                               // Question::All
  std::map<std::string, Expected> m_ofStation;  // Question::Own
};

// Checks one log against the contacts it must hold (in any order).
LogResult CheckLog(const StationLog& log, std::vector<TypedContact> expected,
                   std::int64_t toleranceMs);

// Checks every log: against all typed contacts, or against those typed at the log's station.
std::vector<LogResult> CheckLogs(const std::vector<StationLog>& logs,
                                 const std::vector<TypedContact>& typed, Question question,
                                 std::int64_t toleranceMs);

// Levenshtein distance of two byte strings, but no more than limit + 1.
int EditDistance(std::string_view a, std::string_view b, int limit);

// True when any log misses, garbles or doubles a contact, or holds records that were not read.
bool AnyFault(const std::vector<LogResult>& results);

}  // namespace reconcile
