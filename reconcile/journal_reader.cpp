/*
 * Reads a journal's CSV text into its contacts and start line. ReadJournal takes off a byte-order
 * mark and a cut last line, has ReadCsvRows split the rest, then checks the header and each row
 * after it. The stripping must come first: the mark would become part of the first header field,
 * and a cut line could fail as an unclosed quote or a row short of fields. The first fault found
 * throws, so no half-read journal is returned.
 */
#include "reconcile/journal_reader.h"

#include <algorithm>

#include "journal/journal_format.h"
#include "tools/stationsim/utc_text.h"

namespace reconcile {

namespace {

// The header line without its line end.
constexpr std::string_view kHeader = kJournalHeader.substr(0, kJournalHeader.find('\r'));
constexpr std::size_t kColumns = 4;

}  // namespace

// Each turn of the inner loop takes one field, and the character after it decides: a comma goes on
// with the row, a line end or the end of the text closes it. The row a,"b ""c""",d gives a, b "c"
// and d; an empty line gives one empty field.
std::vector<CsvRow> ReadCsvRows(std::string_view text, const std::string& file) {
  std::vector<CsvRow> rows;
  int line = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    CsvRow row;
    row.line = line;
    bool rowEnded = false;
    while (!rowEnded) {
      std::string field;
      if (at < text.size() && text[at] == '"') {
        // Kept because the end of the text, where the missing quote shows, may be many lines
        // further on.
        const int quoteLine = line;
        ++at;
        for (;;) {
          if (at >= text.size()) {
            throw UnusableInput(file, quoteLine, "a quoted field is not closed");
          }
          const char c = text[at++];
          if (c == '"') {
            if (at < text.size() && text[at] == '"') {
              field.push_back('"');
              ++at;
              continue;
            }
            break;
          }
          // Line ends inside quotes count as well, so that later rows keep their true line
          // numbers.
          line += c == '\n';
          field.push_back(c);
        }
      } else {
        // A carriage return ends the field only together with a line feed; alone it is part of the
        // field.
        while (at < text.size() && text[at] != ',' && text[at] != '\n' &&
               !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
          if (text[at] == '"') {
            throw UnusableInput(file, line, "a quote inside a field that is not quoted");
          }
          field.push_back(text[at++]);
        }
      }
      row.fields.push_back(std::move(field));
      if (at >= text.size()) {
        rowEnded = true;
      } else if (text[at] == ',') {
        ++at;
      } else if (text[at] == '\n' ||
                 (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
        at += text[at] == '\r' ? 2 : 1;
        ++line;
        rowEnded = true;
      } else {
        throw UnusableInput(file, line, "text after the closing quote of a field");
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

JournalContents ReadJournal(std::string_view text, const std::string& file) {
  JournalContents journal;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
    journal.notes.push_back(file + " begins with a UTF-8 byte-order mark; read without it");
  }
  const std::size_t lastLineEnd = text.rfind('\n');
  // A text with no line end at all is left whole, so a bare header still counts as a header.
  if (lastLineEnd != std::string_view::npos && lastLineEnd + 1 < text.size()) {
    const auto lines = std::count(text.begin(), text.end(), '\n');
    text = text.substr(0, lastLineEnd + 1);
    journal.notes.push_back(file + ": the last line (" + std::to_string(lines + 1) +
                            ") has no line end, as when a crash cuts it; left out");
  }
  const std::vector<CsvRow> rows = ReadCsvRows(text, file);
  if (rows.empty()) {
    throw UnusableInput(file, 1, "the journal is empty: no header line");
  }
  // The number of fields is tested first, as the four are then read by index.
  if (rows.front().fields.size() != kColumns ||
      rows.front().fields[0] + "," + rows.front().fields[1] + "," + rows.front().fields[2] + "," +
              rows.front().fields[3] !=
          kHeader) {
    throw UnusableInput(file, 1,
                        "not a journal: the first line is not \"" + std::string(kHeader) + "\"");
  }
  for (std::size_t index = 1; index < rows.size(); ++index) {
    const CsvRow& row = rows[index];
    if (row.fields.size() != kColumns) {
      throw UnusableInput(
          file, row.line,
          "a journal line has " + std::to_string(row.fields.size()) + " fields instead of 4");
    }
    const auto utcMs = stationsim::ParseUtcIso(row.fields[0]);
    if (!utcMs) {
      throw UnusableInput(file, row.line,
                          "the time '" + row.fields[0] + "' is not like 2026-12-17T04:05:06.789Z");
    }
    if (!InReadableYears(*utcMs)) {
      throw UnusableInput(file, row.line,
                          "the time '" + row.fields[0] + "' is not in the years 1900 to 9999");
    }
    const std::string& what = row.fields[2];
    if (what == "contact") {
      // Only the first start row is kept; later ones are checked like other rows and passed over.
      journal.contacts.push_back({*utcMs, row.fields[1], row.fields[3]});
    } else if (what == "start" && journal.startLine.empty()) {
      journal.startLine = row.fields[0] + "," + row.fields[1] + "," + what + "," + row.fields[3];
    }
  }
  return journal;
}

}  // namespace reconcile
