#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reconcile/contacts.h"

namespace reconcile {

// The fields of a CSV text (RFC 4180: CRLF or LF line ends, fields quoted with "..." when they
// hold a comma, a quote or a line end, "" for a quote inside), one row each, with the number of
// the line each row begins on. An unclosed quote or text after a closing quote throws
// UnusableInput naming file and line.
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};
std::vector<CsvRow> ReadCsvRows(std::string_view text, const std::string& file);

// What a journal holds for checking a run.
struct JournalContents {
  std::vector<TypedContact> contacts;  // the rows whose "what" is "contact"
  std::string startLine;               // the run's start row as written; empty when none
  std::vector<std::string> notes;      // what the reader passed over on purpose
};

// Reads a journal. The header line must be "time,station,what,text", every row must have those
// four fields and a time like 2026-12-17T04:05:06.789Z in the years 1900 to 9999; anything else
// throws UnusableInput. Rows of kinds other than contacts are read and checked. A UTF-8
// byte-order mark before the header is skipped, and a last line without its line end (cut by a
// crash) is left out; both are noted.
JournalContents ReadJournal(std::string_view text, const std::string& file);

}  // namespace reconcile
