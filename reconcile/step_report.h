#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "reconcile/contacts.h"
#include "reconcile/matching.h"
#include "reconcile/text_report.h"

namespace reconcile {

// A stretch of a run at one rate: from a journal's start line or one of its rate lines up to the
// next of either.
struct RateSpan {
  std::int64_t fromMs = 0;
  std::string rate;  // the rate item: "450 Q/h", "Random"
  std::string step;  // "2/3" for a step of a stepped run; empty otherwise
  bool fromRateLine = false;

  bool operator==(const RateSpan&) const = default;
};

// The spans of a journal's runs, in order; empty when it has no rate line, for then the rate never
// changed. The journal has been read whole by ReadJournal.
std::vector<RateSpan> ReadRateSpans(std::string_view text, const std::string& file);

// Found and missing contacts step by step, over all logs: the typed contacts of each journal are
// counted in the span of that journal that holds their time.
class StepReport {
 public:
  void AddJournal(const std::string& file, std::vector<RateSpan> spans,
                  const std::vector<TypedContact>& typed);
  void Count(const std::vector<LogResult>& results);

  bool Empty() const { return m_rows.empty(); }
  // Where a rate line began a span, in time order, for the charts.
  std::vector<StepMark> Marks() const;
  // A table with a row per span that has contacts or is a step: step, from, rate, typed, found,
  // missing, garbled.
  std::string Text() const;

 private:
  struct Row {
    std::string journal;
    RateSpan span;
    std::int64_t typed = 0, missing = 0, garbled = 0;
  };
  using ContactKey = std::tuple<std::int64_t, std::string, std::string>;
  Row* RowOf(const TypedContact& contact);

  std::vector<Row> m_rows;
  std::map<ContactKey, std::size_t> m_rowOfContact;
};

}  // namespace reconcile
