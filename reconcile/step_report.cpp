/*
 * Breaks the results of a check down by the rate that was in force when each contact was typed.
 * AddJournal makes the rows from a journal's spans and remembers the row of each contact under its
 * time, station and callsign. Count then looks contacts up by that key, so the journals have to be
 * added before the logs are counted. Marks and Text read the finished rows.
 */
#include "reconcile/step_report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/utc_time.h"
#include "reconcile/text_report.h"

namespace reconcile {

void StepReport::AddJournal(const std::string& file, const std::vector<JournalEntry>& entries,
                            const std::vector<TypedContact>& typed) {
  std::vector<RateSpan> spans = RateSpans(entries);
  if (spans.empty()) return;
  const std::size_t first = m_rows.size();
  for (RateSpan& span : spans) m_rows.push_back({file, std::move(span)});
  for (const TypedContact& contact : typed) {
    // The search starts at this journal's first row. A contact typed exactly when a span begins
    // belongs to that span, and one before the second span falls in the first.
    std::size_t row = first;
    while (row + 1 < m_rows.size() && m_rows[row + 1].span.fromMs <= contact.utcMs) ++row;
    // For a key already present emplace changes nothing: the row found first stays.
    m_rowOfContact.emplace(ContactKey{contact.utcMs, contact.station, contact.call}, row);
  }
}

// The pointer is good only until AddJournal adds rows again. Contacts of journals without spans
// give nullptr and are not counted.
StepReport::Row* StepReport::RowOf(const TypedContact& contact) {
  const auto found = m_rowOfContact.find({contact.utcMs, contact.station, contact.call});
  return found == m_rowOfContact.end() ? nullptr : &m_rows[found->second];
}

void StepReport::Count(const std::vector<TypedContact>& expected, const LogResult& result) {
  if (m_rows.empty()) return;  // no journal had rate lines
  for (const TypedContact& contact : expected) {
    if (Row* row = RowOf(contact)) ++row->typed;
  }
  for (const TypedContact& contact : result.missing) {
    if (Row* row = RowOf(contact)) ++row->missing;
  }
  for (const GarbledContact& garbled : result.garbled) {
    if (Row* row = RowOf(garbled.typed)) ++row->garbled;
  }
  for (const MisfiledContact& misfiled : result.misfiled) {
    if (Row* row = RowOf(misfiled.typed)) ++row->misfiled;
  }
  for (const ExchangeContact& exchange : result.exchange) {
    if (Row* row = RowOf(exchange.typed)) ++row->exchange;
  }
  m_exchanges = m_exchanges || result.typedExchanges > 0;
}

std::vector<StepMark> StepReport::Marks() const {
  std::vector<StepMark> marks;
  for (const Row& row : m_rows) {
    if (!row.span.fromRateLine) continue;
    const std::string step = row.span.step.empty() ? "" : "step " + row.span.step + ": ";
    marks.push_back({row.span.fromMs, step + row.span.rate});
  }
  // Rows stand journal by journal, so the times of several journals have to be merged; marks of
  // equal time keep the order of the journals.
  std::ranges::stable_sort(marks, {}, &StepMark::utcMs);
  return marks;
}

std::string StepReport::Text() const {
  std::string text = "\nBy rate, over all logs:\n";
  char line[512];
  std::snprintf(line, sizeof line, "%-6s %-24s %-8s %8s %8s %8s %8s %8s%s\n", "step", "from",
                "rate", "typed", "found", "missing", "garbled", "misfiled",
                m_exchanges ? " exchange" : "");
  text += line;
  std::string journal;
  for (const Row& row : m_rows) {
    if (row.span.step.empty() && row.typed == 0) continue;
    if (row.journal != journal) {
      journal = row.journal;
      text += Printable(journal) + "\n";
    }
    std::snprintf(line, sizeof line, "%-6s %-24s %-8s %8lld %8lld %8lld %8lld %8lld\n",
                  row.span.step.empty() ? "-" : Printable(row.span.step).c_str(),
                  UtcIsoText(row.span.fromMs).c_str(), Printable(row.span.rate).c_str(),
                  static_cast<long long>(row.typed),
                  static_cast<long long>(row.typed - row.missing - row.garbled),
                  static_cast<long long>(row.missing), static_cast<long long>(row.garbled),
                  static_cast<long long>(row.misfiled));
    // Leaves out the line end, as the exchange column may still follow.
    text.append(line, std::strlen(line) - 1);
    if (m_exchanges) {
      std::snprintf(line, sizeof line, " %8lld", static_cast<long long>(row.exchange));
      text += line;
    }
    text += '\n';
  }
  return text;
}

}  // namespace reconcile
