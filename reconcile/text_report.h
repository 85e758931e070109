#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reconcile/matching.h"

namespace reconcile {

// Where a journal's rate changed, for the charts: when, and the step and rate ("step 2/3: 240
// Q/h").
struct StepMark {
  std::int64_t utcMs = 0;
  std::string label;
};

// What was checked, for the reports' opening line.
struct CheckSummary {
  Question question = Question::All;
  std::int64_t toleranceMs = kDefaultToleranceMs;
  std::int64_t typedContacts = 0;  // in all journals together
  std::vector<std::string> journals;
  std::vector<UndeliveredContact> undelivered;  // in all journals together
  std::vector<StepMark> stepMarks;
  std::vector<std::string> notes;  // what the readers passed over on purpose
  std::string replayed;            // what a replay replayed (JournalContents), for the title
};

inline constexpr std::size_t kUnreadShown = 20;

// The ways a log can fail a typed contact, as the reports name them, in the order of the table's
// columns: all of them (another exchange only when exchanges were typed), or those that some log
// has.
std::vector<std::string_view> ContactFaults(bool exchanges = false);
std::vector<std::string_view> ContactFaultsIn(const std::vector<LogResult>& results);

// Words as a sentence lists them, the last two joined by the conjunction: "missing", "missing and
// garbled", "missing, garbled or doubled".
std::string ListedWords(const std::vector<std::string_view>& words, std::string_view conjunction);

// The reports' line when no log has any of the contact faults: "Nothing is missing, ...".
std::string NothingFaultyLine(bool exchanges = false);

// The opening line: what was checked against what.
std::string SummaryLine(const CheckSummary& summary, std::size_t logs);

// One row per log (typed, found, missing, garbled, misfiled, exchange when exchanges were typed,
// doubled, extra, unread), then the missing, garbled, misfiled and exchange contacts with their
// time and station, the logs whose exchange could not be checked, the partial entries logged, the
// unread records, and the notes, or a line saying that nothing is missing; then the contacts that
// never reached their logger (see DeliveryText).
std::string TextReport(const CheckSummary& summary, const std::vector<LogResult>& results);

// Whether any log had to hold contacts typed with an exchange: only then do the reports show the
// exchange, so that a run typed without one reports as it always did.
bool ExchangesTyped(const std::vector<LogResult>& results);

// "typed 599 05, logged 599 15" (or "logged nothing").
std::string ExchangeText(const ExchangeContact& contact);

// Why a log's exchanges could not be checked, after its label.
std::string ExchangeUncheckedText(const LogResult& result);

// A contact's band and mode as the lists show them, "-" for what is not known: "20m CW".
std::string BandAndMode(const std::string& band, const std::string& mode);

// The unread records of a log as the reports list them: "line 12: why", the first kUnreadShown
// of them, then how many more there are.
std::vector<std::string> UnreadLines(const LogResult& result);

// The notes of the check: the summary's, then a line for each log read with lengths counted in
// characters.
std::vector<std::string> Notes(const CheckSummary& summary, const std::vector<LogResult>& results);

// The contacts that never reached their logger: per station how many were undelivered and
// refused (with the last reason), then each undelivered one; empty when there are none. Station
// names are padded to at least stationWidth.
std::string DeliveryText(const std::vector<UndeliveredContact>& contacts, std::size_t stationWidth);

}  // namespace reconcile
