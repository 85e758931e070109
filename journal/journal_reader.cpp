#include "journal/journal_reader.h"

#include <algorithm>
#include <utility>

#include "base/utc_time.h"
#include "journal/journal_format.h"

namespace {

// The header line without its line end.
constexpr std::string_view kHeader = kJournalHeader.substr(0, kJournalHeader.find('\r'));
constexpr std::size_t kColumns = 4;

}  // namespace

namespace {

// The rows of a CSV text one at a time.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : m_text(text) {}

  std::size_t At() const { return m_at; }

  // The next row into row; false at the end of the text.
  bool Next(CsvRow& row) {
    const std::string_view text = m_text;
    std::size_t& at = m_at;
    int& line = m_line;
    if (at >= text.size()) return false;
    row.line = line;
    row.fields.clear();
    bool rowEnded = false;
    while (!rowEnded) {
      std::string field;
      if (at < text.size() && text[at] == '"') {
        const int quoteLine = line;
        ++at;
        for (;;) {
          if (at >= text.size()) {
            throw JournalReadError(quoteLine, "a quoted field is not closed");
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
          line += c == '\n';
          field.push_back(c);
        }
      } else {
        while (at < text.size() && text[at] != ',' && text[at] != '\n' &&
               !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
          if (text[at] == '"') {
            throw JournalReadError(line, "a quote inside a field that is not quoted");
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
        throw JournalReadError(line, "text after the closing quote of a field");
      }
    }
    return true;
  }

 private:
  std::string_view m_text;
  std::size_t m_at = 0;
  int m_line = 1;
};

}  // namespace

std::vector<CsvRow> ReadCsvRows(std::string_view text, const Pace& pace) {
  std::vector<CsvRow> rows;
  CsvReader reader(text);
  for (CsvRow row; reader.Next(row);) {
    rows.push_back(std::move(row));
    if (pace && rows.size() % kPaceEvery == 0) {
      pace(static_cast<std::int64_t>(reader.At()));
    }
  }
  return rows;
}

namespace {

// The value of key in a start or rate line's "key=value;key=value" text; empty when it is not
// there.
std::string TextField(std::string_view text, std::string_view key) {
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(';', at), text.size());
    const std::string_view part = text.substr(at, end - at);
    if (part.size() > key.size() && part.starts_with(key) && part[key.size()] == '=') {
      return std::string(part.substr(key.size() + 1));
    }
    at = end + 1;
  }
  return "";
}

}  // namespace

std::vector<RateSpan> RateSpans(const std::vector<JournalEntry>& entries) {
  std::vector<RateSpan> spans;
  bool anyRateLine = false;
  for (const JournalEntry& entry : entries) {
    if (entry.what != kJournalStart && entry.what != kJournalRate) continue;
    const bool rateLine = entry.what == kJournalRate;
    anyRateLine = anyRateLine || rateLine;
    spans.push_back(
        {entry.utcMs, TextField(entry.text, "rate"), TextField(entry.text, "step"), rateLine});
  }
  if (!anyRateLine) spans.clear();
  return spans;
}

namespace {

// The text of a journal without what the reader passes over: a byte-order mark before the header,
// and a last line without its line end.
std::string_view JournalBody(std::string_view text, JournalSkipped* skipped) {
  JournalSkipped passedOver;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
    passedOver.byteOrderMark = true;
  }
  // Every line is written whole with its line end, so a last line without one was cut.
  const std::size_t lastLineEnd = text.rfind('\n');
  if (lastLineEnd != std::string_view::npos && lastLineEnd + 1 < text.size()) {
    passedOver.cutLine = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    text = text.substr(0, lastLineEnd + 1);
  }
  if (skipped != nullptr) {
    *skipped = passedOver;
  }
  return text;
}

void CheckHeader(const CsvRow* header) {
  if (header == nullptr) {
    throw JournalReadError(1, "the journal is empty: no header line");
  }
  if (header->fields.size() != kColumns || header->fields[0] + "," + header->fields[1] + "," +
                                                   header->fields[2] + "," + header->fields[3] !=
                                               kHeader) {
    throw JournalReadError(1,
                           "not a journal: the first line is not \"" + std::string(kHeader) + "\"");
  }
}

JournalEntry EntryOf(CsvRow& row) {
  if (row.fields.size() != kColumns) {
    throw JournalReadError(row.line, "a journal line has " + std::to_string(row.fields.size()) +
                                         " fields instead of 4");
  }
  const auto utcMs = ParseUtcIso(row.fields[0]);
  if (!utcMs) {
    throw JournalReadError(row.line,
                           "the time '" + row.fields[0] + "' is not like 2026-12-17T04:05:06.789Z");
  }
  return {row.line,
          *utcMs,
          std::move(row.fields[0]),
          std::move(row.fields[1]),
          std::move(row.fields[2]),
          std::move(row.fields[3])};
}

}  // namespace

std::vector<JournalEntry> ReadJournal(std::string_view text, JournalSkipped* skipped,
                                      const Pace& pace) {
  text = JournalBody(text, skipped);
  // Read twice rather than held as rows beside the entries (a day's journal is half a million
  // lines): first whole, so that a fault anywhere in the CSV is met before any other, and counted.
  std::size_t count = 0;
  CsvRow header;
  {
    CsvReader reader(text);
    for (CsvRow row; reader.Next(row);) {
      if (count++ == 0) header = row;
      if (pace && count % kPaceEvery == 0) {
        pace(static_cast<std::int64_t>(reader.At()));
      }
    }
  }
  CheckHeader(count == 0 ? nullptr : &header);
  std::vector<JournalEntry> entries;
  entries.reserve(count - 1);
  CsvReader reader(text);
  CsvRow row;
  reader.Next(row);
  while (reader.Next(row)) {
    if (pace && entries.size() % kPaceEvery == 0) {
      pace(static_cast<std::int64_t>(text.size()));
    }
    entries.push_back(EntryOf(row));
  }
  return entries;
}

void ScanJournal(std::string_view text, const std::function<void(JournalEntry&)>& take,
                 JournalSkipped* skipped) {
  CsvReader reader(JournalBody(text, skipped));
  CsvRow row;
  CheckHeader(reader.Next(row) ? &row : nullptr);
  while (reader.Next(row)) {
    JournalEntry entry = EntryOf(row);
    take(entry);
  }
}
