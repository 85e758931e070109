#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/pace.h"

// Reads back what journal_format.h writes.

// A text that cannot be read as CSV or as a journal: the line (1-based) the fault is on.
class JournalReadError : public std::runtime_error {
 public:
  JournalReadError(int line, const std::string& what) : std::runtime_error(what), m_line(line) {}

  int Line() const { return m_line; }

 private:
  int m_line;
};

// The fields of a CSV text (RFC 4180: CRLF or LF line ends, fields quoted with "..." when they
// hold a comma, a quote or a line end, "" for a quote inside), one row each, with the number of
// the line each row begins on. An unclosed quote or text after a closing quote throws
// JournalReadError. The pace is told the bytes gone through.
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};
std::vector<CsvRow> ReadCsvRows(std::string_view text, const Pace& pace = {});

// One line of a journal after its header.
struct JournalEntry {
  int line = 0;  // where the entry begins in the file
  std::int64_t utcMs = 0;
  std::string time;  // as written
  std::string station;
  std::string what;
  std::string text;
};

// What the reader passed over on purpose: a UTF-8 byte-order mark before the header (as
// spreadsheet programs save), and a last line without its line end (cut by a crash).
struct JournalSkipped {
  bool byteOrderMark = false;
  int cutLine = 0;  // the number of the line left out; 0 when none
};

// The entries of a journal. The first line must be the header (kJournalHeader), every line after
// it must have its four fields and a time like 2026-12-17T04:05:06.789Z; anything else throws
// JournalReadError. A byte-order mark and a cut last line are left out, and said in skipped. The
// pace is told the bytes gone through (all of them once the rows are read).
std::vector<JournalEntry> ReadJournal(std::string_view text, JournalSkipped* skipped = nullptr,
                                      const Pace& pace = {});

// The entries of a journal one at a time, as ReadJournal reads them, to take what is wanted without
// holding them all. Throws as ReadJournal does; of a text with several faults, it may name
// another one first, as it reads the rows one by one.
void ScanJournal(std::string_view text, const std::function<void(JournalEntry&)>& take,
                 JournalSkipped* skipped = nullptr);

// A stretch of a run at one rate: from a start line or a rate line up to the next of either.
struct RateSpan {
  std::int64_t fromMs = 0;
  std::string rate;  // the rate item: "450 Q/h", "Random"
  std::string step;  // "2/3" for a step of a stepped run; empty otherwise
  bool fromRateLine = false;

  bool operator==(const RateSpan&) const = default;
};

// The spans of the runs in a journal, in order; none when no rate line changed the rate.
std::vector<RateSpan> RateSpans(const std::vector<JournalEntry>& entries);
