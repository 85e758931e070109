#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/pace.h"
#include "reconcile/contacts.h"
#include "reconcile/expected_contacts.h"
#include "reconcile/partial_entries.h"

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

// A typed contact found on another band or mode than it was typed on.
struct MisfiledContact {
  TypedContact typed;
  LoggedContact logged;
};

// A found contact whose exchange the log does not hold as typed (ExchangeHeld).
struct ExchangeContact {
  TypedContact typed;
  LoggedContact logged;
};

// An extra logged contact whose callsign is what stood in an entry taken back without Enter.
struct PartialEntryLogged {
  AbandonedEntry abandoned;
  LoggedContact logged;
};

// One minute of a log's check: the contacts it had to hold, how many of those it missed, garbled,
// doubled, misfiled or logged with another exchange, and how many it holds.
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
  std::vector<MisfiledContact> misfiled;  // found, by the time typed
  std::vector<ExchangeContact> exchange;  // found, by the time typed
  std::int64_t typedExchanges = 0;        // typed contacts it had to hold that were typed with one
  // Exchanges were typed, but none of the log's contacts holds an exchange field: its exchanges
  // could not be checked, which is no all-clear.
  bool exchangeUnchecked = false;
  std::vector<PartialEntryLogged> partialEntries;  // among the extra, by the time logged
  std::vector<UnreadRecord> unread;                // the log's records that could not be checked
  std::int64_t characterLengths = 0;            // the log's fields whose length counted characters
  std::map<std::int64_t, MinuteTally> minutes;  // by the first millisecond of the minute
  // How many of each kind the lists above leave out (LimitLists, fault_lists.h).
  struct Unlisted {
    std::int64_t missing = 0;
    std::int64_t garbled = 0;
    std::int64_t misfiled = 0;
    std::int64_t partialEntries = 0;
    std::int64_t exchange = 0;
  } unlisted;

  // How many there are of each kind, listed or not.
  std::int64_t MissingCount() const { return Count(missing, unlisted.missing); }
  std::int64_t GarbledCount() const { return Count(garbled, unlisted.garbled); }
  std::int64_t MisfiledCount() const { return Count(misfiled, unlisted.misfiled); }
  std::int64_t PartialEntryCount() const { return Count(partialEntries, unlisted.partialEntries); }
  std::int64_t ExchangeCount() const { return Count(exchange, unlisted.exchange); }

 private:
  template <typename List>
  static std::int64_t Count(const List& list, std::int64_t unlisted) {
    return static_cast<std::int64_t>(list.size()) + unlisted;
  }
};

// The contacts typed, prepared once for checking many logs (ExpectedContacts). Checks a log in
// phases, each in a file of its own:
// 1. Found (found_contacts.h). Callsigns are compared exactly, but for the case of ASCII letters.
//    A logged contact can stand for a typed one of its callsign when their times are within the
//    tolerance; a time logged to the second covers its second, one logged to the minute its
//    minute. Typed contacts are found as many as can be (a maximum matching): going through them
//    in time order, each takes, of the copies left that can stand for it, the one whose reach ends
//    first.
// 2. Doubled (found_contacts.h). A found contact that a copy left over can stand for too is
//    doubled; each doubled contact is counted once however many copies it has, and as many as can
//    be are counted.
// 3. Garbled (garbled_pairs.h). The typed contacts and logged contacts still left are paired as
//    garbled when their callsigns are one or two edits (insert, delete, change of one byte) apart
//    and their times within the tolerance: as many pairs as can be, the closest first (fewer
//    edits, then nearer in time).
// 4. Typed contacts still left are missing, logged ones extra. A found contact whose first copy
//    (the one phase 1 took) gives another band or mode than the typing station was on is
//    misfiled, where both sides know it (bands.h). An extra contact whose callsign, in any case,
//    is an abandoned entry's text at a station whose contacts the log must hold, within the
//    tolerance, is a partial entry logged. A found contact typed with an exchange whose first copy
//    does not hold it (exchange.h) has a wrong exchange; when none of the log's contacts holds an
//    exchange field, its exchanges are unchecked instead.
// Ties go to the earlier contact, then the station's name, then the log's order, never to the
// callsign's bytes.
//
// Bounds that can change a result. Each bounds the work on a hostile log, such as thousands of
// alike callsigns in one minute; logs of real runs stay far below them:
// - kMaxDoubledEdges (2^18 pairs, found_contacts.cpp): when one callsign has more pairs of a found
//   contact and a copy that can stand for it, its doubled contacts are given in time order
//   without moving first copies, which may count fewer than can be. The matching that moves them
//   grows with those pairs.
// - kLongestGarbledCall (20 bytes, near_keys.h): longer callsigns are never garbled. The near
//   texts of a callsign grow with the square of its length.
// - kMaxPerKey (256, near_keys.h): for each text a typed callsign gives with none, one or two
//   bytes deleted, only the 256 earliest logged contacts within the times looked at that give it
//   too are weighed, so a partner past them is not seen. n alike texts would give n * n pairs.
// - kMaxGarbleCandidates (16, garbled_pairs.cpp): each typed contact is weighed against its 16
//   best candidates (fewer edits, then nearer in time, then the earlier copy), so the pairs made
//   may be fewer than among all. It bounds the matching's edges when many short callsigns lie
//   near each other.
// - The tolerance plus a minute: garbled partners and second copies are looked for from the
//   tolerance plus a minute before a typed contact's time to the tolerance after it, as a time
//   logged to the minute begins up to a minute before the time it covers. It loses nothing while
//   no logged time is coarser than a minute (TimeGrain).
class Reconciler {
 public:
  // The pace is called between the steps of preparing the typed contacts.
  Reconciler(std::vector<TypedContact> typed, Question question, std::int64_t toleranceMs,
             std::vector<AbandonedEntry> abandoned = {}, const Pace& pace = {});

  LogResult Check(const StationLog& log) const;

  // The typed contacts a log of the station must hold, by time.
  const std::vector<TypedContact>& ExpectedOf(const std::string& station) const;

 private:
  const ExpectedContacts& ExpectedFor(const std::string& station) const;

  Question m_question;
  std::int64_t m_toleranceMs;
  ExpectedContacts m_all;                               // Question::All
  std::map<std::string, ExpectedContacts> m_ofStation;  // Question::Own
  PartialEntries m_abandoned;                           // Question::All
  std::map<std::string, PartialEntries> m_abandonedAt;  // Question::Own
};

// Checks one log against the contacts it must hold (in any order).
LogResult CheckLog(const StationLog& log, std::vector<TypedContact> expected,
                   std::int64_t toleranceMs);

// Checks every log: against all typed contacts, or against those typed at the log's station.
std::vector<LogResult> CheckLogs(const std::vector<StationLog>& logs,
                                 const std::vector<TypedContact>& typed, Question question,
                                 std::int64_t toleranceMs);

// True when any log misses, garbles, doubles or misfiles a contact, holds another exchange than
// the one typed or none to check, or holds records that were not read.
bool AnyFault(const std::vector<LogResult>& results);

}  // namespace reconcile
