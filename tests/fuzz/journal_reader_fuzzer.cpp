// Any bytes as a journal: the reader returns entries or refuses the text naming a line within it,
// and the scan line by line takes the same entries or refuses it too. The CSV rows it reads,
// written back by the journal's own field writer, read again as the same rows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_format.h"
#include "journal/journal_reader.h"

namespace {

std::vector<std::vector<std::string>> Fields(const std::vector<CsvRow>& rows) {
  std::vector<std::vector<std::string>> fields;
  for (const CsvRow& row : rows) {
    fields.push_back(row.fields);
  }
  return fields;
}

// The entries as texts: the line, the time, the station, what and text of each.
std::vector<std::string> Texts(const std::vector<JournalEntry>& entries) {
  std::vector<std::string> texts;
  for (const JournalEntry& e : entries) {
    texts.push_back(std::to_string(e.line) + "|" + std::to_string(e.utcMs) + "|" + e.time + "|" +
                    e.station + "|" + e.what + "|" + e.text);
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<JournalEntry> read;
  bool refused = false;
  try {
    read = ReadJournal(text);
  } catch (const JournalReadError& refusal) {
    refused = true;
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    if (refusal.Line() < 1 || refusal.Line() > lines || std::string(refusal.what()).empty()) {
      std::abort();
    }
  }
  std::vector<JournalEntry> scanned;
  bool scanRefused = false;
  try {
    ScanJournal(text, [&scanned](JournalEntry& entry) { scanned.push_back(entry); });
  } catch (const JournalReadError&) {
    scanRefused = true;
  }
  if (scanRefused != refused || (!refused && Texts(scanned) != Texts(read))) {
    std::fprintf(stderr, "the scan and the whole read differ\n");
    std::abort();
  }
  try {
    const std::vector<CsvRow> rows = ReadCsvRows(text);
    std::string written;
    for (const CsvRow& row : rows) {
      for (std::size_t i = 0; i < row.fields.size(); ++i) {
        if (i > 0) {
          written += ',';
        }
        AppendCsvField(written, row.fields[i]);
      }
      written += "\r\n";
    }
    if (Fields(ReadCsvRows(written)) != Fields(rows)) {
      std::fprintf(stderr, "rows written back read differently\n");
      std::abort();
    }
  } catch (const JournalReadError&) {
  }
  return 0;
}
