/*
 * Takes logs through the whole check. A Reconciler prepares the typed contacts once; for each log
 * it builds a LogCheck, runs the finding and pairing phases on it, and then sums up what they
 * left. The phases pass their findings on through that LogCheck alone, so their order matters: the
 * tally reads the outcomes and taken flags as they stand at the end. Checking a log does not
 * change the Reconciler.
 */
#include "reconcile/matching.h"

#include <algorithm>
#include <utility>

#include "reconcile/found_contacts.h"
#include "reconcile/garbled_pairs.h"
#include "reconcile/log_check.h"

namespace reconcile {

namespace {

std::int64_t MinuteOf(std::int64_t utcMs) {
  // The remainder of a negative time is negative, so a minute is added and the remainder taken
  // again. For -1 that gives 59999, and the minute starts at -60000 rather than 0.
  const std::int64_t into = ((utcMs % kMinuteMs) + kMinuteMs) % kMinuteMs;
  return utcMs - into;
}

// Phase 4: the typed contacts still left are missing, the logged ones extra; and the tally of
// each minute.
void CountTheRest(LogCheck& check) {
  LogResult& result = check.result;
  // Both sides are gone through by time, so most contacts fall in the minute of the one before.
  auto minute = result.minutes.end();
  // The loop below moves one cursor along with t, so the pairs must be in order of typed index;
  // one out of place would hold the cursor back and lose those after it.
  std::ranges::sort(check.misfiled);
  auto misfiled = check.misfiled.begin();
  auto exchange = check.exchange.begin();  // in time order already
  const auto tallyOf = [&result, &minute](std::int64_t utcMs) -> MinuteTally& {
    const std::int64_t start = MinuteOf(utcMs);
    if (minute == result.minutes.end() || minute->first != start) {
      // An existing tally is kept, and inserting into a map leaves the remembered iterator valid.
      minute = result.minutes.try_emplace(start).first;
    }
    return minute->second;
  };
  for (std::size_t t = 0; t < check.typed.size(); ++t) {
    MinuteTally& tally = tallyOf(check.typed[t].utcMs);
    ++tally.typed;
    const bool isMisfiled = misfiled != check.misfiled.end() && misfiled->first == t;
    if (isMisfiled) {
      result.misfiled.push_back({check.typed[t], check.logged[misfiled->second]});
      ++misfiled;
    }
    const bool isExchange = exchange != check.exchange.end() && exchange->first == t;
    if (isExchange) {
      result.exchange.push_back({check.typed[t], check.logged[exchange->second]});
      ++exchange;
    }
    // A contact both misfiled and logged with another exchange still adds one fault to its minute.
    if (check.outcome[t] != Outcome::Found || isMisfiled || isExchange) {
      ++tally.faulty;
    }
    if (check.outcome[t] == Outcome::Missing) {
      result.missing.push_back(check.typed[t]);
    }
  }
  // This second pass starts again at the earliest minute and adds to the same tallies. A minute
  // with logged contacts only gets a tally with typed at 0.
  for (const std::uint32_t l : check.loggedByTime) {
    ++tallyOf(check.logged[l].utcMs).logged;
  }
  result.extra = std::count(check.taken.begin(), check.taken.end(), false);
}

// The extra contacts that are entries taken back, by the time logged.
void FindPartialEntries(LogCheck& check, const PartialEntries& abandoned) {
  // Needs the extra count, so it runs after CountTheRest. The contacts it lists stay counted as
  // extra.
  if (abandoned.Empty() || check.result.extra == 0) return;
  for (const std::uint32_t l : check.loggedByTime) {
    if (check.taken[l]) continue;
    if (const AbandonedEntry* entry = abandoned.Find(check.logged[l], check.toleranceMs)) {
      check.result.partialEntries.push_back({*entry, check.logged[l]});
    }
  }
}

}  // namespace

Reconciler::Reconciler(std::vector<TypedContact> typed, Question question, std::int64_t toleranceMs,
                       std::vector<AbandonedEntry> abandoned, const Pace& pace)
    : m_question(question), m_toleranceMs(toleranceMs) {
  if (question == Question::All) {
    m_all = ExpectedContacts(std::move(typed), pace);
    m_abandoned = PartialEntries(std::move(abandoned));
    return;
  }
  std::map<std::string, std::vector<AbandonedEntry>> abandonedAt;
  for (AbandonedEntry& entry : abandoned) {
    // The map copies the station as its key before push_back moves the entry, so the name is still
    // whole when read.
    abandonedAt[entry.station].push_back(std::move(entry));
  }
  for (auto& [station, entries] : abandonedAt) {
    m_abandonedAt.emplace(station, PartialEntries(std::move(entries)));
  }
  std::map<std::string, std::vector<TypedContact>> ofStation;
  for (TypedContact& contact : typed) {
    ofStation[contact.station].push_back(std::move(contact));
  }
  for (auto& [station, contacts] : ofStation) {
    m_ofStation.emplace(station, ExpectedContacts(std::move(contacts), pace));
  }
}

const ExpectedContacts& Reconciler::ExpectedFor(const std::string& station) const {
  if (m_question == Question::Own) {
    const auto ofStation = m_ofStation.find(station);
    if (ofStation != m_ofStation.end()) return ofStation->second;
  }
  // Under Own, m_all is never filled, so a station nobody typed at gets the default, and its log
  // is still checked.
  return m_all;
}

const std::vector<TypedContact>& Reconciler::ExpectedOf(const std::string& station) const {
  return ExpectedFor(station).byTime;
}

LogResult Reconciler::Check(const StationLog& log) const {
  LogCheck check(ExpectedFor(log.station), log, m_toleranceMs);
  FindAndDouble(check);
  PairGarbled(check);
  CountTheRest(check);
  if (m_question == Question::All) {
    FindPartialEntries(check, m_abandoned);
  } else if (const auto at = m_abandonedAt.find(log.station); at != m_abandonedAt.end()) {
    FindPartialEntries(check, at->second);
  }
  // The result is a member of a local, which a plain return would copy; the move hands its lists
  // over.
  return std::move(check.result);
}

LogResult CheckLog(const StationLog& log, std::vector<TypedContact> expected,
                   std::int64_t toleranceMs) {
  // All is asked because the caller has already chosen the contacts, so the log's station selects
  // nothing here.
  return Reconciler(std::move(expected), Question::All, toleranceMs).Check(log);
}

std::vector<LogResult> CheckLogs(const std::vector<StationLog>& logs,
                                 const std::vector<TypedContact>& typed, Question question,
                                 std::int64_t toleranceMs) {
  const Reconciler reconciler(typed, question, toleranceMs);
  std::vector<LogResult> results;
  for (const StationLog& log : logs) {
    results.push_back(reconciler.Check(log));
  }
  return results;
}

bool AnyFault(const std::vector<LogResult>& results) {
  // Extra contacts and partial entries alone are no fault. The counts include what the lists leave
  // out, so a shortened list still tells, and no results at all give false.
  return std::any_of(results.begin(), results.end(), [](const LogResult& result) {
    return result.MissingCount() > 0 || result.GarbledCount() > 0 || result.doubled > 0 ||
           result.MisfiledCount() > 0 || result.ExchangeCount() > 0 || result.exchangeUnchecked ||
           !result.unread.empty();
  });
}

}  // namespace reconcile
