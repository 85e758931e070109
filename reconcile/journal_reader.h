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

// The contacts typed in a journal: the rows whose "what" is "contact". The header line must be
// "time,station,what,text", every row must have those four fields and a time like
// 2026-12-17T04:05:06.789Z; anything else throws UnusableInput. Rows of other kinds are read and
// checked, not returned.
std::vector<TypedContact> ReadJournal(std::string_view text, const std::string& file);

}  // namespace reconcile
