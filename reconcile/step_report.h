#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "journal/journal_reader.h"
#include "reconcile/contacts.h"
#include "reconcile/matching.h"
#include "reconcile/text_report.h"

namespace reconcile {

// Found and missing contacts step by step, over all logs: the typed contacts of each journal are
// counted in the span of that journal (RateSpans) that holds their time.
class StepReport {
 public:
  // A journal's entries and the contacts typed in it. A journal whose rate never changed adds
  // nothing.
  void AddJournal(const std::string& file, const std::vector<JournalEntry>& entries,
                  const std::vector<TypedContact>& typed);
  // Counts a log's result; expected: the typed contacts the log had to hold.
  void Count(const std::vector<TypedContact>& expected, const LogResult& result);

  bool Empty() const { return m_rows.empty(); }
  // Where a rate line began a span, in time order, for the charts.
  std::vector<StepMark> Marks() const;
  // A table with a row per span that has contacts or is a step: step, from, rate, typed, found,
  // missing, garbled, misfiled (found on another band or mode), and exchange (found with another
  // exchange) when exchanges were typed.
  std::string Text() const;

 private:
  struct Row {
    std::string journal;
    RateSpan span;
    std::int64_t typed = 0, missing = 0, garbled = 0, misfiled = 0, exchange = 0;
  };
  using ContactKey = std::tuple<std::int64_t, std::string, std::string>;
  Row* RowOf(const TypedContact& contact);

  std::vector<Row> m_rows;
  std::map<ContactKey, std::size_t> m_rowOfContact;
  bool m_exchanges = false;  // a log counted had to hold exchanges
};

}  // namespace reconcile
